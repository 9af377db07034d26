#include "app/harness.h"

#include <cmath>
#include <ostream>

#include "app/service_commands.h"
#include "app/shot.h"
#include "data/registry.h"
#include "engine/core/parse_number.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/fakes.h"
#include "engine/testing/script_runner.h"
#include "engine/testing/ui_hooks.h"

using namespace engine;

namespace app {

namespace {

bool GetPref(const std::string& key, std::string& value) {
  if (!Prefs::HasKey(key)) return false;
  for (const auto& [k, v] : Prefs::Current().Entries()) {
    if (k != key) continue;
    value = v.isInt ? std::to_string(v.intValue) : v.text;
    return true;
  }
  return false;
}

std::string SetPref(const std::string& key, const std::string& type, const std::string& value) {
  if (key.empty()) return "prefs set needs a key";
  if (type == "str") {
    Prefs::SetString(key, value);
    return "";
  }
  long long n = 0;
  if (!ParseWhole(value, n) || n < INT32_MIN || n > INT32_MAX)
    return "prefs set int needs a 32-bit whole number, got '" + value + "'";
  Prefs::SetInt(key, static_cast<int32_t>(n));
  return "";
}

}  // namespace

int RunScript(App& game, const std::string& path, std::ostream& out, std::ostream& err) {
  ScriptRunner::Hooks hooks;
  hooks.setValue = [](const std::string& name, const std::string& value) {
    return GlobalRegistry::Set(name, value);
  };
  hooks.classValues = [](const std::string& cls, ScriptRunner::Json& j) {
    for (const RegistryEntry& e : GlobalRegistry::Entries())
      if (cls == e.owner) j[e.name] = GlobalRegistry::Value(e);
  };
  hooks.getPref = GetPref;
  hooks.setPref = SetPref;
  InstallUiHooks(hooks);
  // In a window the script's frames are shown as they are played. That also
  // paces them: a CPU rasteriser draws a frame by the time it is presented,
  // where frames never presented would queue up undrawn, megabytes each.
  hooks.afterFrame = [&game] {
    game.TickServices(1.0f / 60);
    game.Present();
  };

  ScriptRunner runner(game.Runtime(), game.RecordedAnalytics(), game.RecordedOs(), hooks);
  AddShotCommand(runner);
  AddServiceCommands(runner, game);
  return runner.RunFile(path, out, err);
}

}  // namespace app
