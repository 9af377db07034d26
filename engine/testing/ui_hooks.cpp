/*
 * Answers the script runner's questions about the interface by filling three slots in its hooks.
 * Locating a button reports failure as text: an empty string means success, and only then are the
 * button and centre written. Both button lookups fetch the current UiSystem on each call, so the
 * hooks can be installed before an interface exists.
 */
#include "engine/testing/ui_hooks.h"

#include "engine/core/runtime.h"
#include "engine/ui/ui_describe.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

std::string LocateButton(const std::string& target, const Object*& button, Vec2& centre) {
  UiSystem* ui = UiSystem::Current();
  if (!ui) return "this app has no interface";
  Button* found = nullptr;
  if (target.rfind("handler:", 0) == 0) {
    std::string handler = target.substr(8);  // NAME or NAME(ARG)
    std::optional<std::string> arg;
    if (size_t open = handler.find('('); open != std::string::npos) {
      if (handler.back() != ')') return "handler target '" + target + "' needs a closing ')'";
      // The length drops both parentheses: "Buy(3)" has size 6 and open 3, leaving one character,
      // "3". "Buy()" yields an empty argument, which is distinct from none. This must run before
      // the name is cut.
      arg = handler.substr(open + 1, handler.size() - open - 2);
      handler = handler.substr(0, open);
    }
    found = ui->FindButtonByHandler(handler, arg);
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

}  // namespace

void InstallUiHooks(ScriptRunner::Hooks& hooks) {
  hooks.locateButton = LocateButton;
  hooks.topButtonAt = [](Vec2 p) -> const Object* {
    UiSystem* ui = UiSystem::Current();
    Button* b = ui ? ui->ButtonAt(p) : nullptr;
    return b ? b->GetObject() : nullptr;
  };
  hooks.describeUi = [](const Object* o, ScriptRunner::Json& j) { DescribeUi(o, j); };
}

}  // namespace engine
