// The sling: turns the player's drag into an aim, draws the string as a
// three-point line strip, animates the pouch back and forth, and on release
// launches the ball with a physics force towards the point under the aim
// marker.
#pragma once

#include <array>
#include <cstdint>

#include "data/sling_controller_data.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class LineStrip;
}

class SlingController : public engine::Behaviour, public SlingControllerData {
 public:
  SK_CLASS(SlingController)

  // Set in the scene, in declaration order.
  std::array<engine::ObjectRef, 3> points;  // post tip, pouch, post tip
  engine::ObjectRef aimer;
  engine::ObjectRef hitball;
  // Kept by the code.
  engine::Ref<engine::LineStrip> line;
  bool onhold = false;
  engine::Vec3 ip{};
  engine::Vec3 diff{};
  engine::Vec3 slingcenter{};
  engine::Vec3 pointer{};
  float timer = 0;
  uint8_t anstatus = 0;
  engine::Vec3 targetpos{};
  engine::Vec3 currentpos{};

  void Awake() override;
  void Update() override;
  void ReleaseBall();
  void StringUpdate();
  void AnimUpdate();

  void Describe(engine::FieldWriter& w) const override;

 private:
  engine::Object* Pouch() const { return points[1].Get(); }
};
