// The aim model is what the solver plans with: its plan of a shot must be the
// shot the sling really plays, frame for frame, or recorded timings drift.
#include "gameplay/aim_model.h"

#include "engine/physics/rigidbody.h"
#include "play_fixture.h"

namespace {

using AimModelTest = PlayFixture;

TEST_F(AimModelTest, PlanMatchesTheShotTheSlingPlays) {
  struct Case {
    engine::Vec2 aim;
    const char* what;
  };
  const Case cases[] = {
      {{0, 2.3f}, "no drag at all: only the draw holds the release"},
      {{0.4f, 1.6f}, "a short drag"},
      {{-2.4f, 3.9f}, "a long drag to a corner of the range"},
      {{6, -3}, "beyond the clamps: the marker stops at the range's edge"},
  };
  // A piece far out of reach, so that no shot ends the level.
  Open(R"([{"type": "piece", "kind": "bottle", "position": [40, 0, 9]}])");
  SlingController* sling = app::FindSling();
  ASSERT_NE(sling, nullptr);
  engine::Object* marker = sling->aimer.Get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every shot is planned from wherever the previous one left the marker.
    engine::Vec3 from = marker->GetTransform().Position();
    aim::ShotPlan plan = aim::PlanShot(from, c.aim, 1.0f / 60.0f);
    uint64_t before = engine::RT().Time().frameCount;
    Shoot(c.aim.x, c.aim.y);
    EXPECT_EQ(static_cast<int>(engine::RT().Time().frameCount - before), plan.frames);
    engine::Vec3 at = marker->GetTransform().Position();
    EXPECT_NEAR(at.x, plan.marker.x, 1e-5f);
    EXPECT_NEAR(at.y, plan.marker.y, 1e-5f);
    engine::Vec2 clamped = aim::ClampAim(c.aim);
    EXPECT_NEAR(at.x, clamped.x, 2 * aim::kSettled);
    EXPECT_NEAR(at.y, clamped.y, 2 * aim::kSettled);
    Seconds(1);
  }
}

TEST_F(AimModelTest, BallLeavesAtTheModelsSpeed) {
  Open(kOnePiece);
  Shoot(0, 4);  // high over the piece, into the sky
  Frames(1);    // the push acts in the physics step after the release
  auto* ball = Find("MBall")->GetComponent<engine::RigidBody>();
  EXPECT_NEAR(engine::Length(ball->Velocity()), aim::LaunchSpeed(1.0f / 60.0f), 0.5f);
}

}  // namespace
