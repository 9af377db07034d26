// Sums of stored counts that stop at the type's limit: a balance of
// 2,147,483,647 coins plus a prize stays at 2,147,483,647 instead of
// wrapping to a debt (signed overflow, which the compiler may assume away).
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

inline int32_t SaturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = int64_t{a} + int64_t{b};
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}
