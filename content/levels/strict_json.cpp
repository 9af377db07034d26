#include "content/levels/strict_json.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <vector>

namespace content {

namespace {

using Json = nlohmann::json;

// Builds the document itself (rather than letting nlohmann do it) so that it
// can stop at the first key given twice and at the depth limit, with the path.
class StrictBuilder {
 public:
  StrictBuilder(JsonParseOutcome& out, std::string_view text, int maxDepth)
      : out_(out), text_(text), maxDepth_(maxDepth) {}

  bool null() { return Add(Json(nullptr)); }
  bool boolean(bool v) { return Add(Json(v)); }
  bool number_integer(Json::number_integer_t v) { return Add(Json(v)); }
  bool number_unsigned(Json::number_unsigned_t v) { return Add(Json(v)); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return Add(Json(v)); }
  bool string(Json::string_t& v) { return Add(Json(std::move(v))); }
  bool binary(Json::binary_t&) { return Fail(ChildPath(), "binary values are not JSON text"); }

  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(Json::string_t& k) {
    Frame& top = stack_.back();
    if (top.value->contains(k)) {
      return Fail(JoinPath(top.path, k), "is given twice in the same object");
    }
    top.key = std::move(k);
    return true;
  }

  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& ex) {
    // nlohmann's text reads "[json.exception.parse_error.101] parse error at
    // line 2, column 7: syntax error ..." for syntax errors but carries no
    // place for others (a number too big); say where ourselves, one way.
    std::string text = ex.what();
    for (std::string_view prefix : {"] parse error at ", "] "}) {
      if (auto cut = text.find(prefix); cut != text.npos && text.rfind("[json.exception", 0) == 0) {
        text.erase(0, cut + prefix.size());
        break;
      }
    }
    if (text.rfind("line ", 0) == 0) {
      if (auto colon = text.find(": "); colon != text.npos) text.erase(0, colon + 2);
    }
    return Fail("", "invalid JSON at " + Where(position) + ": " + QuoteForMessage(text, 200));
  }

 private:
  struct Frame {
    Json* value;
    std::string path;
    std::string key;  // the key waiting for its value, in an object
  };

  std::string ChildPath() const {
    if (stack_.empty()) return "";
    const Frame& top = stack_.back();
    return top.value->is_array() ? IndexPath(top.path, top.value->size())
                                 : JoinPath(top.path, top.key);
  }

  // Places a finished value where the parser is and returns where it went.
  Json* Place(Json v) {
    if (stack_.empty()) {
      out_.value = std::move(v);
      return &out_.value;
    }
    Frame& top = stack_.back();
    if (top.value->is_array()) {
      top.value->push_back(std::move(v));
      return &top.value->back();
    }
    Json& slot = (*top.value)[top.key];
    slot = std::move(v);
    return &slot;
  }

  bool Add(Json v) {
    Place(std::move(v));
    return true;
  }

  bool Open(Json container) {
    std::string path = ChildPath();
    if (static_cast<int>(stack_.size()) >= maxDepth_) {
      return Fail(path, "nests deeper than " + std::to_string(maxDepth_) + " levels");
    }
    Json* placed = Place(std::move(container));
    stack_.push_back({placed, std::move(path), {}});
    return true;
  }

  bool Close() {
    stack_.pop_back();
    return true;
  }

  bool Fail(std::string field, std::string what) {
    out_.field = std::move(field);
    out_.what = std::move(what);
    return false;
  }

  // "line 2, column 7" of a byte offset, counted from 1 as editors do.
  std::string Where(std::size_t position) const {
    std::string_view before = text_.substr(0, std::min(position, text_.size()));
    std::size_t lineStart = before.rfind('\n');
    lineStart = lineStart == before.npos ? 0 : lineStart + 1;
    std::size_t line = 1;
    for (char c : before) line += c == '\n';
    // The column of the last byte read, which is where the parser gave up.
    std::size_t column = std::max<std::size_t>(before.size() - lineStart, 1);
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
  }

  JsonParseOutcome& out_;
  std::string_view text_;
  int maxDepth_;
  // Pointers into the document stay valid: a container is only appended to
  // while it is the innermost open one, and its own parent is not touched then.
  std::vector<Frame> stack_;
};

}  // namespace

std::string JoinPath(const std::string& path, std::string_view key) {
  // A key that is not a plain name (empty, " motion", "a.b") is quoted, so
  // the path shows exactly what the file holds.
  bool plain = !key.empty();
  for (char c : key) plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
  std::string part = plain ? std::string(key) : "\"" + QuoteForMessage(key) + "\"";
  return path.empty() ? part : path + "." + part;
}

std::string IndexPath(const std::string& path, std::size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

std::string QuoteForMessage(std::string_view text, std::size_t maxLength) {
  std::string quoted;
  for (char c : text.substr(0, maxLength)) {
    bool printable = c >= 0x20 && c < 0x7f;
    quoted += printable ? c : '?';
  }
  if (text.size() > maxLength) quoted += "...";
  return quoted;
}

JsonParseOutcome ParseStrictJson(std::string_view text, const JsonLimits& limits) {
  JsonParseOutcome out;
  if (text.size() > limits.maxBytes) {
    out.what = "is larger than " + std::to_string(limits.maxBytes) + " bytes";
    return out;
  }
  try {
    StrictBuilder builder(out, text, limits.maxDepth);
    out.ok = Json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const std::exception& e) {
    // nlohmann reports through parse_error; this is for what it may still
    // throw (and for running out of memory), so no input escapes as a throw.
    out.ok = false;
    out.field.clear();
    out.what = "invalid JSON: " + QuoteForMessage(e.what());
  }
  if (!out.ok) out.value = nullptr;
  return out;
}

}  // namespace content
