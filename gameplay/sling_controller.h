// The sling: turns the player's drag into an aim, draws the string as a
// three-point line strip, animates the pouch back and forth, and on release
// launches the ball with a physics force towards the point under the aim
// marker.
//
// The marker is hidden between shots and grows where it was at the next
// press. So that it is always where the player can use it, it starts every
// level build (a new level, retry, replay, next) at its centre, and goes back
// there after a shot whose ray met nothing (into the sky) or that left it
// outside the picture; a shot that struck something keeps it in place, so
// the player corrects a near miss from where it was.
#pragma once

#include <array>
#include <cstdint>

#include "data/sling_controller_data.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class LineStrip;
}

// The pouch animation (`anstatus`). The numbers are the ones `inspect` shows.
enum class SlingState : uint8_t {
  Idle = 0,       // at rest on the sling's centre; a press starts a draw
  Drawing = 1,    // being drawn back; entered by every press, from any state
  Drawn = 2,      // follows the aim; only here does a release launch (to Idle)
  Returning = 10  // let go while drawing: back to the centre without a shot
};

class SlingController : public engine::Behaviour, public SlingControllerData {
 public:
  SK_CLASS(SlingController)

  // The ball's name, by which the pieces know it from everything else.
  static constexpr const char* kBallName = "MBall";
  // Where the ball waits while it is not flying: from the press that takes
  // it out of play to its launch, and before the first shot. Far beyond
  // every camera's view and every piece's reach.
  static constexpr engine::Vec3 kBallParking{1000, 1000, 1000};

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
  SlingState anstatus = SlingState::Idle;
  engine::Vec3 targetpos{};
  engine::Vec3 currentpos{};
  // Where the aim marker starts (its place when the scene was built), and
  // whether it goes back there once it has shrunk away after this launch.
  engine::Vec3 aimcentre{};
  bool recentre = false;

  void Awake() override;
  void Update() override;
  void ReleaseBall();
  // Puts the aim marker, and the aim point with it, on `aimcentre`.
  void CentreAim();
  void StringUpdate();
  void AnimUpdate();

  void Describe(engine::FieldWriter& w) const override;

 private:
  engine::Object* Pouch() const { return points[1].Get(); }
  // Whether the marker stands where the main camera shows it.
  bool AimInView() const;
  engine::ObjectRef seenlevel_;  // the level copy the aim was last centred for
};
