// A value or an error, for loaders that must never throw at their callers.
// C++20 has no std::expected yet; this is the small part of it we use.
#pragma once

#include <type_traits>
#include <utility>
#include <variant>

namespace content {

template <class T, class E>
class Result {
  static_assert(!std::is_same_v<T, E>, "a Result needs distinct value and error types");

 public:
  Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
  Result(E error) : v_(std::in_place_index<1>, std::move(error)) {}

  bool Ok() const { return v_.index() == 0; }
  explicit operator bool() const { return Ok(); }

  // Reading the side that is not there is a programming error; std::get throws.
  const T& Value() const& { return std::get<0>(v_); }
  T& Value() & { return std::get<0>(v_); }
  T&& Value() && { return std::get<0>(std::move(v_)); }
  const E& Error() const { return std::get<1>(v_); }

 private:
  std::variant<T, E> v_;
};

}  // namespace content
