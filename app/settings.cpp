#include "app/settings.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "content/levels/strict_json.h"
#include "data/build_settings.h"
#include "data/rmediation_manager_data.h"
#include "engine/core/read_file.h"

namespace app {

namespace {

using Json = nlohmann::json;

// Bounds like a level file's: the real file is under a kilobyte and four
// objects deep. A file past them is refused before it costs anything.
constexpr std::size_t kMaxSettingsBytes = std::size_t{64} * 1024;
constexpr int kMaxSettingsDepth = 8;
// Texts that end up on screen or in a link: a toast of a megabyte froze
// the game for a minute.
constexpr std::size_t kMaxTextLength = 200;

// Thrown with the field's dotted path and what is wrong with it.
struct FieldError {
  // Not derived from std::exception, so it passes through no handler but the FieldError one in
  // ParseSettings.
  std::string field, what;
};

// `path` is empty or ends in a dot, so "ads." and "app_key" join to "ads.app_key" in the message.
// The reference returned points into the parsed document and lives only as long as that does.
const Json& Member(const Json& object, const std::string& path, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) throw FieldError{path + key, "is missing"};
  return *it;
}

// Read calls this before fetching a section's fields, so a misspelt key is reported under the name
// actually written rather than as the correct name missing.
void OnlyKnownKeys(const Json& object, const std::string& path,
                   const std::set<std::string>& known) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (!known.count(it.key()))
      throw FieldError{path + it.key(), "is not a setting (a misspelt name?)"};
  }
}

const Json& ObjectAt(const Json& parent, const std::string& path, const char* key) {
  const Json& j = Member(parent, path, key);
  if (!j.is_object()) throw FieldError{path + key, "must be an object"};
  return j;
}

std::string Text(const Json& parent, const std::string& path, const char* key) {
  const Json& j = Member(parent, path, key);
  if (!j.is_string()) throw FieldError{path + key, "must be a string"};
  std::string v = j.get<std::string>();
  if (v.size() > kMaxTextLength)
    throw FieldError{path + key, "must be at most " + std::to_string(kMaxTextLength) +
                                     " characters, got " + std::to_string(v.size())};
  return v;
}

float Number(const Json& parent, const std::string& path, const char* key, float lo, float hi,
             bool openBelow = false) {
  const Json& j = Member(parent, path, key);
  if (!j.is_number()) throw FieldError{path + key, "must be a number"};
  // Checked as the game will hold it, in single precision: 1e-50 seconds
  // is above 0 as a double but 0 as a float, and a video of 0 s never pays.
  const float v = static_cast<float>(j.get<double>());
  std::ostringstream range;
  range << "must be " << (openBelow ? "above " : "at least ") << lo << " and at most " << hi;
  if (!std::isfinite(v) || v > hi || v < lo || (openBelow && v <= lo))
    throw FieldError{path + key, range.str() + ", got " + j.dump()};
  return v;
}

bool IsPackageId(const std::string& s) {
  // Two or more dot-separated names, each a letter then letters, digits or _.
  size_t parts = 0;
  size_t start = 0;
  while (true) {
    // For "com.example.game" the dots are found at 3 and 11, the third search finds none, and
    // parts ends at 3. "game" alone gives 1 and is refused; "com." is refused for its empty last
    // part.
    size_t end = s.find('.', start);
    std::string part = s.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The cast matters: isalpha and isalnum are undefined for a negative char, which bytes above
    // 0x7f can be.
    if (part.empty() || !std::isalpha(static_cast<unsigned char>(part[0]))) return false;
    for (char c : part)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    ++parts;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts >= 2;
}

std::string PackageId(const Json& parent, const std::string& path, const char* key) {
  std::string v = Text(parent, path, key);
  if (!IsPackageId(v))
    throw FieldError{path + key, "must be a package id like com.example.game, got '" + v + "'"};
  return v;
}

// A link form the code completes with "?id=...": a scheme, no query of its
// own, nothing a browser or the store would read differently.
std::string LinkForm(const Json& parent, const std::string& path, const char* key,
                     const std::string& scheme) {
  std::string v = Text(parent, path, key);
  bool plain = v.rfind(scheme, 0) == 0 && v.size() > scheme.size();
  for (unsigned char c : v)
    if (c <= ' ' || c == '?' || c == '#' || c == '"' || c == '<' || c == '>' || c >= 0x7f)
      plain = false;
  if (!plain)
    throw FieldError{path + key, "must be a link starting " + scheme +
                                     " without a query, spaces or '#', got '" + v + "'"};
  return v;
}

std::string AppKey(const Json& parent, const std::string& path, const char* key) {
  std::string v = Text(parent, path, key);
  // The length is tested along with the characters; upper-case A to F is refused too.
  bool ok = v.size() == 8;
  for (char c : v) ok = ok && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
  // The key itself is not repeated: it is a credential of the build.
  if (!ok) throw FieldError{path + key, "must be 8 lower-case hexadecimal characters"};
  return v;
}

void Read(const Json& root, Settings& s) {
  if (!root.is_object()) throw FieldError{"(top level)", "must be an object"};
  OnlyKnownKeys(root, "", {"store", "ads"});

  const Json& store = ObjectAt(root, "", "store");
  const std::string sp = "store.";
  OnlyKnownKeys(store, sp,
                {"game_package", "plovane_package", "drusset_package", "developer_name",
                 "details_web", "details_market", "developer_web"});
  s.gamePackage = PackageId(store, sp, "game_package");
  s.plovanePackage = PackageId(store, sp, "plovane_package");
  s.drussetPackage = PackageId(store, sp, "drusset_package");
  s.developerName = Text(store, sp, "developer_name");
  if (s.developerName.empty() || s.developerName.size() > 100)
    throw FieldError{sp + "developer_name", "must be 1 to 100 characters"};
  for (unsigned char c : s.developerName)
    if (c < ' ') throw FieldError{sp + "developer_name", "must not hold control characters"};
  s.detailsWeb = LinkForm(store, sp, "details_web", "https://");
  s.detailsMarket = LinkForm(store, sp, "details_market", "market://");
  s.developerWeb = LinkForm(store, sp, "developer_web", "https://");

  const Json& ads = ObjectAt(root, "", "ads");
  const std::string ap = "ads.";
  OnlyKnownKeys(ads, ap, {"app_key", "simulated"});
  s.appKey = AppKey(ads, ap, "app_key");
  const Json& sim = ObjectAt(ads, ap, "simulated");
  const std::string mp = "ads.simulated.";
  OnlyKnownKeys(sim, mp, {"fill", "load_seconds", "video_seconds", "show_failure"});
  s.ads.fill = Number(sim, mp, "fill", 0, 1);
  s.ads.loadSeconds = Number(sim, mp, "load_seconds", 0, 600);
  s.ads.videoSeconds = Number(sim, mp, "video_seconds", 0, 300, true);
  const Json& failure = Member(sim, mp, "show_failure");
  s.ads.showFailure.reset();
  if (!failure.is_null()) {
    const std::string fp = mp + "show_failure.";
    if (!failure.is_object())
      throw FieldError{mp + "show_failure", "must be null or {\"code\": N, \"description\": T}"};
    OnlyKnownKeys(failure, fp, {"code", "description"});
    const Json& code = Member(failure, fp, "code");
    // An unsigned number is compared as one: 18446744073709551615 read as
    // a signed one is -1.
    const bool fits =
        code.is_number_unsigned()
            ? code.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
            : code.is_number_integer() &&
                  code.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                  code.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) throw FieldError{fp + "code", "must be a 32-bit whole number, got " + code.dump()};
    std::string description = Text(failure, fp, "description");
    if (description.empty()) throw FieldError{fp + "description", "must not be empty"};
    for (unsigned char c : description)
      if (c < ' ') throw FieldError{fp + "description", "must not hold control characters"};
    s.ads.showFailure = engine::AdError{static_cast<int32_t>(code.get<int64_t>()), description};
  }
}

}  // namespace

bool ParseSettings(const std::string& text, const std::string& name, Settings& out,
                   std::string& error) {
  // The level files' reader: bounded in size and depth before anything
  // recurses, a key given twice refused (the second would silently win),
  // and nothing thrown.
  content::JsonParseOutcome parsed = content::ParseStrictJson(
      text, {.maxBytes = kMaxSettingsBytes, .maxDepth = kMaxSettingsDepth});
  if (!parsed.ok) {
    error = name + ": " +
            (parsed.field.empty() ? "not valid JSON (" + parsed.what + ")"
                                  : parsed.field + ": " + parsed.what);
    return false;
  }
  const Json& root = parsed.value;
  Settings read;
  try {
    Read(root, read);
  } catch (const FieldError& e) {
    error = name + ": " + e.field + ": " + e.what;
    return false;
  }
  out = read;
  return true;
}

bool LoadSettings(const std::string& path, Settings& out, std::string& error, std::string& note,
                  bool asked) {
  std::error_code ec;
  if (asked && !std::filesystem::is_regular_file(path, ec)) {
    // Asked for by name, a file that is not there is a mistake to be told
    // of, not a reason to play on quietly with other settings.
    error = path + ": " + (std::filesystem::exists(path, ec) ? "not a file" : "no such file") +
            " (asked for with --settings or SKARNEL_SETTINGS)";
    return false;
  }
  if (!std::filesystem::exists(path, ec)) {
    out = Settings{};
    note = "settings: " + path + " not found; using the built-in settings";
    return true;
  }
  // At most one byte past the bound is read: /dev/zero is refused at once.
  std::string text;
  std::string why;
  if (!engine::ReadBounded(path, kMaxSettingsBytes, text, why)) {
    error = path + ": " + why;
    return false;
  }
  return ParseSettings(text, path, out, error);
}

// `s.ads` is not copied here; whoever sets up the simulated network has to take it from the
// Settings.
void ApplySettings(const Settings& s) {
  BuildSettings::gamePackage = s.gamePackage;
  BuildSettings::plovanePackage = s.plovanePackage;
  BuildSettings::drussetPackage = s.drussetPackage;
  BuildSettings::developerName = s.developerName;
  BuildSettings::storeDetailsWeb = s.detailsWeb;
  BuildSettings::storeDetailsMarket = s.detailsMarket;
  BuildSettings::developerPageWeb = s.developerWeb;
  RMediationManagerData::appKeyR = s.appKey;
}

}  // namespace app
