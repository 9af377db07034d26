// Whether the toast on screen stands clear of every button drawn, as the
// player sees both; the name of the first button it covers otherwise.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_walk.h"

namespace toast_test {

inline std::string ButtonUnderToast() {
  engine::UiSystem* ui = engine::UiSystem::Current();
  std::optional<engine::Rect2> toast = ui->ToastRect();
  if (!toast) return "(no toast)";
  std::string covered;
  engine::WalkInterface(nullptr, [&](const engine::UiNode& n) {
    const engine::Button* b = n.object->GetComponent<engine::Button>();
    if (!covered.empty() || !n.rect || !b || !b->Enabled()) return;
    engine::Rect2 r = n.rect->RectInReference();
    bool apart = r.max.x <= toast->min.x || r.min.x >= toast->max.x || r.max.y <= toast->min.y ||
                 r.min.y >= toast->max.y;
    if (!apart) covered = n.object->Path();
  });
  return covered;
}

}  // namespace toast_test
