// The few C++20 library pieces that the browser build's standard library
// (LLVM's libc++ 13, in Debian's emscripten) lacks, under names both builds
// use: coroutines live in <experimental/coroutine> there, its <charconv>
// converts integers only, and it has no <stop_token>. With g++'s library the
// names are the standard ones where there are any, and nothing changes.
#pragma once

#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::co
#else
#include <experimental/coroutine>
namespace engine::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::co
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#define SKARNEL_FLOAT_CHARCONV 0
#else
#define SKARNEL_FLOAT_CHARCONV 1
#endif

namespace engine {

// A request to stop, made on one thread and read on another: the part of
// std::stop_source and std::stop_token the game uses, by the same names.
class StopToken {
 public:
  StopToken() = default;
  bool stop_requested() const { return flag_ && flag_->load(std::memory_order_acquire); }

 private:
  friend class StopSource;
  explicit StopToken(std::shared_ptr<const std::atomic<bool>> flag) : flag_(std::move(flag)) {}
  std::shared_ptr<const std::atomic<bool>> flag_;
};

class StopSource {
 public:
  StopSource() : flag_(std::make_shared<std::atomic<bool>>(false)) {}
  // A source moved from holds no flag: asking it does nothing.
  void request_stop() {
    if (flag_) flag_->store(true, std::memory_order_release);
  }
  bool stop_requested() const { return flag_ && flag_->load(std::memory_order_acquire); }
  StopToken get_token() const { return StopToken(flag_); }

 private:
  std::shared_ptr<std::atomic<bool>> flag_;
};

namespace compat {

// What a library without float charconv does in place of it (strtod in the C
// locale, as g++'s own from_chars does it, with what strtod takes beyond
// from_chars turned away first). Built everywhere so the desktop's tests hold
// it to std::from_chars.
template <class T>
std::from_chars_result FromCharsByStrtod(const char* first, const char* last, T& value) {
  const std::string text(first, last);
  const size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
  const bool blankOrPlus =
      !text.empty() && (text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])));
  const bool hex = text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] | 0x20) == 'x';
  if (text.empty() || blankOrPlus) return {first, std::errc::invalid_argument};
  if (hex) {
    // from_chars reads "0x10" as the 0 before the x.
    value = sign ? -T(0) : T(0);
    return {first + sign + 1, std::errc()};
  }
  errno = 0;
  char* end = nullptr;
  T v{};
  if constexpr (sizeof(T) == sizeof(float))
    v = std::strtof(text.c_str(), &end);
  else
    v = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* at = first + (end - text.c_str());
  if (errno == ERANGE) return {at, std::errc::result_out_of_range};
  value = v;
  return {at, std::errc()};
}

// The fewest significant digits that read back as the same float (nine
// always do).
inline char* ShortestByPrintf(char* first, char* last, float v) {
  int n = 0;
  for (int digits = 1; digits <= 9; ++digits) {
    n = std::snprintf(first, static_cast<size_t>(last - first), "%.*g", digits,
                      static_cast<double>(v));
    if (std::strtof(first, nullptr) == v) break;
  }
  return first + n;
}

}  // namespace compat

// std::from_chars for a float or a double: no blanks, no '+', no
// hexadecimal; out of range is an error rather than a clamp.
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if SKARNEL_FLOAT_CHARCONV
  return std::from_chars(first, last, value);
#else
  return compat::FromCharsByStrtod(first, last, value);
#endif
}

// The shortest text that reads back as the same float (std::to_chars
// without a format).
inline char* ToCharsShortest(char* first, char* last, float v) {
#if SKARNEL_FLOAT_CHARCONV
  return std::to_chars(first, last, v).ptr;
#else
  return compat::ShortestByPrintf(first, last, v);
#endif
}

}  // namespace engine
