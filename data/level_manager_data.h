// Class-wide values of the gameplay controller and the coin balance.
// LevelManager derives from this, so game code reads LevelManager::currenttheme.
#pragma once

#include <cstdint>

#include "engine/core/handle.h"

class LevelManager;

struct LevelManagerData {
  static inline engine::Ref<LevelManager> instance;  // the running gameplay controller
  static inline int32_t currenttheme = 0;
  static inline int32_t currentlevelid = 0;
  static inline int32_t prevtheme = -1;  // theme whose scenery is built; -1 none
  static inline uint8_t ballsutilised = 0;
  static inline bool onpause = false;  // level over: no aiming

  // The balance under "SSCoins" (0 when absent). No bound is applied:
  // spenders test the balance first.
  static int32_t Coins();
  static void Coins(int32_t value);
};
