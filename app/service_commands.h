// The script runner's rows for the outside services of a headless run: the
// fake ad network's videos, the wall clock, the scheduled notifications and
// the clipboard (see docs/scripting.md).
#pragma once

namespace engine {
class ScriptRunner;
}

namespace app {

class App;

void AddServiceCommands(engine::ScriptRunner& runner, App& game);

}  // namespace app
