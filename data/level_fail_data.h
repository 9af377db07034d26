// Class-wide value of the level-fail screen.
#pragma once

#include "engine/core/handle.h"

class LevelFail;

struct LevelFailData {
  // The screen of the running gameplay scene; the ads coordinator pays the
  // extra-balls reward through it.
  static inline engine::Ref<LevelFail> instance;
};
