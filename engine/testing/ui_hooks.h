// The script runner's view of the interface: buttons found by path or by
// handler, the topmost interactable button at a point, and what `print`
// shows of labels, buttons and images.
#pragma once

#include "engine/testing/script_runner.h"

namespace engine {

void InstallUiHooks(ScriptRunner::Hooks& hooks);

}  // namespace engine
