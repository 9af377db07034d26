// The sounds made afresh on every call, bypassing the per-process cache of
// sounds.h: for tests that check a sound comes out the same every time, and
// for timing the synthesis.
#pragma once

#include "engine/audio/audio_clip.h"

namespace content::sounds::uncached {

engine::ClipPtr SlingTwang();
engine::ClipPtr GlassShatter(int variant);
engine::ClipPtr Click();
engine::ClipPtr StarChime(int step);
engine::ClipPtr Coin();
engine::ClipPtr WheelTick();
engine::ClipPtr WheelStop();
engine::ClipPtr MusicLoop1();
engine::ClipPtr MusicLoop2();

}  // namespace content::sounds::uncached
