// Class-wide values of the ads coordinator, which lives for the whole process.
#pragma once

#include <cstdint>

#include "engine/core/handle.h"

class AdsManager;

struct AdsManagerData {
  static inline engine::Ref<AdsManager> Instance;
  // Reward kind the next payment uses: 0 none, 1 three balls, 2 two chances.
  static inline uint8_t rewardtype = 0;
  // Game clock when a video was asked for; negative means not armed.
  static inline float callbackpausetime = -1.0f;
};
