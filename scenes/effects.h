// The particle effects of the gameplay scene, set up on given objects.
#pragma once

#include "engine/core/color.h"
#include "engine/core/object.h"

namespace scenes {

// Glass sparkle where the ball struck a piece (the piece emits 30 at the
// hit), with a flash, falling glitter and dust on children of `o` that burst
// when the piece enables it.
void AddGlassBurst(engine::Object* o, engine::Color tint);
// Gold coins springing up where a piece was hit; bursts when enabled.
void AddCoinBurst(engine::Object* o);
// Confetti over the play space between the last hit and the complete screen.
void AddConfetti(engine::Object* o);

}  // namespace scenes
