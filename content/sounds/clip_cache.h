// The per-process cache behind sounds.h, private to content/sounds: each clip
// (each variant of one) is made at its first call and then shared, except
// while Afresh runs on the calling thread, when it is made anew.
#pragma once

#include <map>
#include <mutex>

#include "engine/audio/audio_clip.h"

namespace content::sounds {

// True while Afresh runs on this thread.
bool MakingAfresh();

// The clip `Make` makes, made once.
template <engine::ClipPtr (*Make)()>
engine::ClipPtr Cached() {
  if (MakingAfresh()) return Make();
  static const engine::ClipPtr clip = Make();
  return clip;
}

// The clip `Make` makes of `variant`, made once for each variant.
template <engine::ClipPtr (*Make)(int)>
engine::ClipPtr Cached(int variant) {
  if (MakingAfresh()) return Make(variant);
  static std::mutex mutex;
  static std::map<int, engine::ClipPtr> made;
  std::lock_guard<std::mutex> lock(mutex);
  engine::ClipPtr& clip = made[variant];
  if (!clip) clip = Make(variant);
  return clip;
}

}  // namespace content::sounds
