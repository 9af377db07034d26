#include "app/harness.h"

#include <cmath>
#include <ostream>

#include "app/shot.h"
#include "data/registry.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/fakes.h"
#include "engine/testing/script_runner.h"
#include "engine/ui/ui_describe.h"
#include "engine/ui/ui_system.h"

using namespace engine;

namespace app {

namespace {

std::string LocateButton(const std::string& target, const Object*& button, Vec2& centre) {
  UiSystem* ui = UiSystem::Current();
  if (!ui) return "this app has no interface";
  Button* found = nullptr;
  if (target.rfind("handler:", 0) == 0) {
    std::string spec = target.substr(8);
    std::optional<std::string> arg;
    if (size_t open = spec.find('('); open != std::string::npos) {
      if (spec.back() != ')') return "handler target '" + target + "' needs a closing ')'";
      arg = spec.substr(open + 1, spec.size() - open - 2);
      spec = spec.substr(0, open);
    }
    found = ui->FindButtonByHandler(spec, arg);
    if (!found) return "no active button is bound to " + target.substr(8);
  } else {
    Object* o = RT().Find(target);
    if (!o) return "no object at '" + target + "'";
    found = o->GetComponent<Button>();
    if (!found) return "'" + target + "' is not a button";
    if (!o->ActiveInHierarchy()) return "the button '" + target + "' is not active";
  }
  auto* rect = found->GetObject()->GetComponent<UIRect>();
  if (!rect) return "the button '" + found->GetObject()->Path() + "' has no rectangle";
  button = found->GetObject();
  centre = ui->CenterInReference(*rect);
  return "";
}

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
  try {
    size_t used = 0;
    long long n = std::stoll(value, &used);
    if (used != value.size() || n < INT32_MIN || n > INT32_MAX) throw std::out_of_range("");
    Prefs::SetInt(key, static_cast<int32_t>(n));
  } catch (...) {
    return "prefs set int needs a 32-bit whole number, got '" + value + "'";
  }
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
  hooks.locateButton = LocateButton;
  hooks.topButtonAt = [](Vec2 p) -> const Object* {
    UiSystem* ui = UiSystem::Current();
    Button* b = ui ? ui->ButtonAt(p) : nullptr;
    return b ? b->GetObject() : nullptr;
  };
  hooks.describeUi = [](const Object* o, ScriptRunner::Json& j) { DescribeUi(o, j); };

  ScriptRunner runner(game.Runtime(), game.RecordedAnalytics(), game.RecordedOs(), hooks);
  AddShotCommand(runner);
  return runner.RunFile(path, out, err);
}

}  // namespace app
