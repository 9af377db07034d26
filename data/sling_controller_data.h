// Class-wide value of the sling: the balls left.
#pragma once

#include <cstdint>

struct SlingControllerData {
  // Set to pieces + 3 at every level build; 5 only before the first one.
  static inline int32_t ballcount = 5;
};
