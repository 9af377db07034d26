// Class-wide values of the ads coordinator, which lives for the whole process.
#pragma once

#include <cstdint>

#include "engine/core/handle.h"

class AdsManager;

struct AdsManagerData {
  // The reward kinds, the values of `rewardtype`: what a watched video pays.
  // Any other value pays nothing.
  static constexpr uint8_t kRewardNone = 0;
  static constexpr uint8_t kRewardBalls = 1;    // three extra balls, on the level-fail screen
  static constexpr uint8_t kRewardChances = 2;  // two wheel chances, on the lucky-wheel page

  static inline engine::Ref<AdsManager> Instance;
  // Reward kind the next payment uses.
  static inline uint8_t rewardtype = kRewardNone;
  // Game clock when a video was asked for; negative means not armed.
  static inline float callbackpausetime = -1.0f;
};
