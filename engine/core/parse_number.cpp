#include "engine/core/parse_number.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "engine/core/std_compat.h"

namespace engine {

namespace {

template <class T>
std::from_chars_result Convert(const char* first, const char* last, T& value) {
  if constexpr (std::is_floating_point_v<T>)
    return FromChars(first, last, value);
  else
    return std::from_chars(first, last, value);
}

template <class T>
bool ParseAll(std::string_view text, T& out) {
  // from_chars takes no '+', no blanks and, for floating point in its
  // general format, no hexadecimal; out of range is an error, not a clamp.
  T value{};
  const char* end = text.data() + text.size();
  auto [at, ec] = Convert(text.data(), end, value);
  if (text.empty() || ec != std::errc() || at != end) return false;
  out = value;
  return true;
}

}  // namespace

bool ParseDecimal(std::string_view text, double& out) {
  double v = 0;
  if (!ParseAll(text, v) || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool ParseWhole(std::string_view text, long long& out) { return ParseAll(text, out); }

bool ParseWhole(std::string_view text, unsigned long long& out) { return ParseAll(text, out); }

}  // namespace engine
