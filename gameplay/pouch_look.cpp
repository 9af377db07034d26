#include "gameplay/pouch_look.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/core/runtime.h"
#include "engine/render/mesh_renderer.h"
#include "gameplay/aim_model.h"
#include "gameplay/level_manager.h"
#include "gameplay/sling_controller.h"

using namespace engine;

bool PouchLook::Loaded() const {
  const SlingController* s = sling.Get();
  if (!s || SlingController::ballcount <= 0 || LevelManager::onpause) return false;
  // A press loads a new ball at once; otherwise the pouch refills a moment
  // after the last launch.
  return s->anstatus == SlingState::Drawing || s->anstatus == SlingState::Drawn ||
         sincelaunch >= reload;
}

void PouchLook::Update() {
  SlingController* s = sling.Get();
  Object* leather = seat.Get();
  if (!s || !leather) return;
  // The sling goes from drawn to idle only by launching.
  if (laststatus == SlingState::Drawn && s->anstatus == SlingState::Idle) sincelaunch = 0;
  laststatus = s->anstatus;
  sincelaunch += Time().deltaTime;

  if (Object* pouch = s->points[1].Get()) {
    Vec3 at = pouch->GetTransform().Position();
    // Half drawn it still reads as the pouch; from there on it clears.
    float pull = std::clamp(Length(at - s->slingcenter) / aim::kPouchPull * 2 - 1, 0.0f, 1.0f);
    opacity = 1 - (1 - seethrough) * pull * pull * (3 - 2 * pull);
    leather->GetTransform().SetPosition(at);
    // The cup faces the way the pouch will throw: towards the sling's centre
    // while drawn, straight ahead at rest.
    Vec3 facing = s->slingcenter - at;
    leather->GetTransform().SetRotation(
        LookRotation(LengthSquared(facing) > 1e-4f ? facing : Vec3{0, 0, 1}));
  }
  if (Object* b = ball.Get()) {
    bool show = Loaded();
    if (b->ActiveSelf() != show) b->SetActive(show);
  }
  Fade(leather, seatlook_);
  Fade(ball.Get(), balllook_);
}

void PouchLook::Fade(Object* o, Fading& f) const {
  auto* r = o ? o->GetComponent<MeshRenderer>() : nullptr;
  if (!r) return;
  if (!f.solid) f.solid = r->GetMaterial();
  if (!f.solid) return;
  if (opacity >= 0.999f) {
    if (r->GetMaterial() != f.solid) r->SetMaterial(f.solid);
    return;
  }
  if (!f.faded) {
    f.faded = std::make_shared<Material>(*f.solid);
    f.faded->name += "_faded";
    f.faded->blend = BlendMode::Transparent;
  }
  f.faded->color.a = f.solid->color.a * opacity;
  if (r->GetMaterial() != f.faded) r->SetMaterial(f.faded);
}

void PouchLook::Describe(FieldWriter& w) const {
  w.Field("sling", sling);
  w.Field("seat", seat);
  w.Field("ball", ball);
  w.Field("reload", reload);
  w.Field("sincelaunch", sincelaunch);
  w.Field("seethrough", seethrough);
  w.Field("laststatus", static_cast<int>(laststatus));
  w.Field("opacity", opacity);
}
