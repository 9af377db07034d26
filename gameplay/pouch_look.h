// What the player sees of the sling's pouch. The sling's pouch point is
// switched off between shots and its ball is the one that flies; this keeps
// a leather seat on the pouch point at all times and a ball in it while the
// sling is loaded: balls left, play not paused, and not the moment just after
// a launch, while the real ball leaves the pouch. Drawn back, the pouch and
// its ball come close to the eye and would hide the low pieces behind them:
// past half the pull they fade, down to `seethrough` when fully drawn.
// Purely cosmetic: it reads the sling and never writes it.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/render/mesh.h"
#include "gameplay/sling_controller.h"

class PouchLook : public engine::Behaviour {
 public:
  SK_CLASS(PouchLook)

  // Set in the scene.
  engine::Ref<SlingController> sling;
  engine::ObjectRef seat;   // the leather, moved onto the pouch point each frame
  engine::ObjectRef ball;   // the cosmetic ball, a child of the seat
  float reload = 0.4f;      // seconds the pouch stays empty after a launch
  float seethrough = 0.3f;  // the opacity of the fully drawn pouch and ball
  // Kept by the code.
  float sincelaunch = 1000;
  SlingState laststatus = SlingState::Idle;
  float opacity = 1;  // of the pouch and its ball now

  // Whether the sling has a ball ready now.
  bool Loaded() const;

  void Update() override;
  void Describe(engine::FieldWriter& w) const override;

 private:
  // A renderer's own material and a see-through copy of it, worn while the
  // pouch fades.
  struct Fading {
    engine::MaterialPtr solid;
    std::shared_ptr<engine::Material> faded;
  };
  void Fade(engine::Object* o, Fading& f) const;
  Fading seatlook_, balllook_;
};
