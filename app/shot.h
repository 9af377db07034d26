// One whole shot of the sling, as a player plays it: press, drag the aim to a
// world point, let the marker settle, hold until the pouch is drawn, release.
// Used by the `shoot` script command, the level verifier and the tests.
#pragma once

#include <string>

#include "engine/core/math.h"

class SlingController;
namespace engine {
class ScriptRunner;
}

namespace app {

// Plays the shot through the runner's pointer; returns "" or what went wrong
// (no sling in the scene, or the sling takes no input).
std::string PlayShot(engine::ScriptRunner& runner, engine::Vec2 aim);
void AddShotCommand(engine::ScriptRunner& runner);
// The sling of the running scene (the first active one); nullptr when none.
SlingController* FindSling();

}  // namespace app
