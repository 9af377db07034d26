// Parses JSON text for the level loader, stricter than nlohmann's own parse:
// nesting is bounded, a key given twice in one object is an error (the second
// would silently win, hiding a typo), and nothing throws. Errors carry the
// JSON path of the offending key when there is one.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace content {

struct JsonLimits {
  std::size_t maxBytes = 1 << 20;  // level files are a few kilobytes
  // Objects and arrays inside one another. Well above what the deepest
  // allowed node tree needs, so that the level reader can say "nodes nest too
  // deep" with a path; this only stops bracket bombs.
  int maxDepth = 100;
};

// NOLINTNEXTLINE(bugprone-exception-escape): nlohmann's moves are noexcept in fact
struct JsonParseOutcome {
  bool ok = false;
  nlohmann::json value;
  std::string field;  // JSON path of the error, empty when it has none
  std::string what;   // what is wrong, when not ok
};

JsonParseOutcome ParseStrictJson(std::string_view text, const JsonLimits& limits = {});

// "a.b" from "a" and "b"; "b" from "" and "b".
std::string JoinPath(const std::string& path, std::string_view key);
// "a[3]" from "a" and 3.
std::string IndexPath(const std::string& path, std::size_t index);

// Quotes text from a file for a message: printable ASCII only, cut when long,
// so that stray bytes never garble a terminal.
std::string QuoteForMessage(std::string_view text, std::size_t maxLength = 80);

}  // namespace content
