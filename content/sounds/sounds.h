// Every sound of the game, made by our own synthesis: 44.1 kHz mono 16-bit
// clips, the same on every run. Effects peak near -6 dBFS, the music near
// -18 dBFS. Each clip is made once per process and then shared; the music
// loops are generated clips (engine/audio/audio_clip.h), synthesized a block
// at a time as they play and never held whole.
#pragma once

#include <functional>

#include "engine/audio/audio_clip.h"

namespace content::sounds {

// The sling's release: a plucked rubber band, "thwung", falling in pitch.
engine::ClipPtr SlingTwang();
// A glass piece breaking: a crack, then small tinkles fading within half a
// second. Every variant (any integer) has its own pitch and tinkles.
engine::ClipPtr GlassShatter(int variant);
// The menu button click.
engine::ClipPtr Click();
// The chime of the `step`-th star (1, 2 or 3), each a step higher; other
// steps throw std::out_of_range.
engine::ClipPtr StarChime(int step);
// A coin: two bright bell notes.
engine::ClipPtr Coin();
// One ratchet tick of the lucky wheel, spaced so that looping it ticks about
// 13 times a second at pitch 1 (the pitch then sets the tick rate).
engine::ClipPtr WheelTick();
// The wheel's pointer coming to rest.
engine::ClipPtr WheelStop();
// Background music, seamless when looped: themes 0 and 2, and theme 1.
engine::ClipPtr MusicLoop1();
engine::ClipPtr MusicLoop2();
// The menus' music, quieter, seamless when looped.
engine::ClipPtr MenuLoop();

// Runs `make` with the cache bypassed: every clip above that it asks for is
// made anew (Afresh(SlingTwang), Afresh([] { return StarChime(2); })). For
// tests that check a sound comes out the same every time, and for timing
// the synthesis.
engine::ClipPtr Afresh(const std::function<engine::ClipPtr()>& make);

}  // namespace content::sounds
