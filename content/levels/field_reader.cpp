/*
 * Reads a parsed JSON document through small cursors, each a pointer to one value plus its path,
 * checking type and limits at each read. ObjectReader vets an object's keys and hands out a
 * FieldReader per member, while Items does so per array element, extending the path each time. A
 * failed check throws FieldError, so the code after it can rely on what was checked. The cursors
 * own only their path: the JSON document must outlive them.
 */
#include "content/levels/field_reader.h"

#include <cmath>
#include <sstream>

#include "content/levels/strict_json.h"

namespace content {

std::string DescribeJsonType(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    // The parser stores 5, -5 and 5.0 as three different types; messages call them all numbers.
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
      return "a number";
    default:
      return "something else";
  }
}

// Stream formatting drops trailing zeros: 0.5 prints as "0.5", where std::to_string would give
// "0.500000".
std::string FormatNumber(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// FieldError does not derive from std::exception, so a handler must name it; catching
// std::exception alone lets it through.
void FieldReader::Fail(std::string what) const { throw FieldError{path_, std::move(what)}; }

bool FieldReader::Bool() const {
  if (!value_->is_boolean()) Fail("expected true or false, got " + DescribeJsonType(*value_));
  return value_->get<bool>();
}

std::string FieldReader::String(std::size_t maxLength) const {
  if (!value_->is_string()) Fail("expected a string, got " + DescribeJsonType(*value_));
  // Held by reference, so an overlong string is refused before it is copied.
  const auto& s = value_->get_ref<const std::string&>();
  if (s.size() > maxLength) Fail("is longer than " + std::to_string(maxLength) + " characters");
  return s;
}

std::int64_t FieldReader::Integer(std::int64_t min, std::int64_t max) const {
  std::string range = std::to_string(min) + " to " + std::to_string(max);
  // is_number_integer is true for unsigned values too, so they are taken first: read as int64,
  // 18446744073709551615 would turn into -1.
  if (value_->is_number_unsigned()) {
    auto u = value_->get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(max))
      Fail("must be " + range + ", got " + std::to_string(u));
    return static_cast<std::int64_t>(u);
  }
  // 3.0 is stored as a float, so it is refused here although its value is whole.
  if (!value_->is_number_integer()) {
    Fail("expected a whole number, got " +
         (value_->is_number() ? FormatNumber(value_->get<double>()) : DescribeJsonType(*value_)));
  }
  auto i = value_->get<std::int64_t>();
  if (i < min || i > max) Fail("must be " + range + ", got " + std::to_string(i));
  return i;
}

double FieldReader::Finite() const {
  if (!value_->is_number()) Fail("expected a number, got " + DescribeJsonType(*value_));
  // Integers convert as well, so 5 and 5.0 read the same.
  double v = value_->get<double>();
  // JSON text has no NaN or infinity and the parser refuses 1e999; this
  // guards documents that come from elsewhere.
  if (!std::isfinite(v)) Fail("must be finite");
  return v;
}

float FieldReader::Number(double min, double max) const {
  double v = Finite();
  if (v < min || v > max) {
    Fail("must be between " + FormatNumber(min) + " and " + FormatNumber(max) + ", got " +
         FormatNumber(v));
  }
  return static_cast<float>(v);
}

float FieldReader::Positive(double max) const {
  double v = Finite();
  // Checked in float too: a tiny double would turn into a zero float.
  if (v <= 0 || static_cast<float>(v) <= 0) Fail("must be above 0, got " + FormatNumber(v));
  if (v > max) Fail("must be at most " + FormatNumber(max) + ", got " + FormatNumber(v));
  return static_cast<float>(v);
}

// Demands exactly `count` elements, which lets the vector readers index the result unchecked.
// `shape` serves only the message: [1, 2] read as a Vec3 gives "expected [x, y, z], got 2 values".
std::vector<FieldReader> FieldReader::Tuple(std::size_t count, const char* shape) const {
  if (!value_->is_array())
    Fail(std::string("expected ") + shape + ", got " + DescribeJsonType(*value_));
  if (value_->size() != count) {
    Fail(std::string("expected ") + shape + ", got " + std::to_string(value_->size()) +
         (value_->size() == 1 ? " value" : " values"));
  }
  return Items(count);
}

engine::Vec2 FieldReader::Vec2(double min, double max) const {
  auto xy = Tuple(2, "[x, y]");
  return {xy[0].Number(min, max), xy[1].Number(min, max)};
}

engine::Vec3 FieldReader::Vec3(double min, double max) const {
  auto xyz = Tuple(3, "[x, y, z]");
  // Braces evaluate left to right, so with several bad components the first is the one reported,
  // under its own index.
  return {xyz[0].Number(min, max), xyz[1].Number(min, max), xyz[2].Number(min, max)};
}

engine::Vec3 FieldReader::PositiveVec3(double max) const {
  auto xyz = Tuple(3, "[x, y, z]");
  return {xyz[0].Positive(max), xyz[1].Positive(max), xyz[2].Positive(max)};
}

std::vector<FieldReader> FieldReader::Items(std::size_t maxItems) const {
  if (!value_->is_array()) Fail("expected a list, got " + DescribeJsonType(*value_));
  // Checked before any reader is built, so an overlong list costs no allocation. An empty list
  // passes and gives an empty vector.
  if (value_->size() > maxItems) {
    Fail("has " + std::to_string(value_->size()) + " entries, at most " + std::to_string(maxItems) +
         " are allowed");
  }
  std::vector<FieldReader> items;
  items.reserve(value_->size());
  for (std::size_t i = 0; i < value_->size(); ++i)
    items.emplace_back((*value_)[i], IndexPath(path_, i));
  return items;
}

ObjectReader::ObjectReader(const FieldReader& field,
                           std::initializer_list<std::string_view> allowed)
    : object_(&field.Raw()), path_(field.Path()) {
  // Must come before the loop, since items() would also walk an array, with its indices as keys.
  if (!object_->is_object()) field.Fail("expected an object, got " + DescribeJsonType(*object_));
  for (const auto& [key, value] : object_->items()) {
    bool known = false;
    for (std::string_view a : allowed) known = known || key == a;
    if (known) continue;
    std::string list;
    for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
    // Thrown directly, because the path is that of the stray key and not of the object. The JSON
    // object keeps its keys sorted, so of several unknown ones the alphabetically first is
    // reported.
    throw FieldError{JoinPath(path_, key), "unknown field (known here: " + list + ")"};
  }
}

// Only an absent key gives nullopt. An explicit null counts as present and fails later in the
// typed read, as "got null".
std::optional<FieldReader> ObjectReader::Get(std::string_view key) const {
  auto it = object_->find(key);
  if (it == object_->end()) return std::nullopt;
  return FieldReader(*it, JoinPath(path_, key));
}

FieldReader ObjectReader::Need(std::string_view key) const {
  auto found = Get(key);
  // There is no value to build a reader on, so the error carries the path the key would have had.
  if (!found) throw FieldError{JoinPath(path_, key), "is missing"};
  return *found;
}

}  // namespace content
