// The sling and the target pieces with real shots and real Bullet; the
// carriers' motion figures; fragments left behind by a moving carrier.
#include <cmath>
#include <vector>

#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/text.h"
#include "gameplay/piece_hit.h"
#include "play_fixture.h"

using namespace engine;

namespace {

using SlingTest = PlayFixture;

TEST_F(SlingTest, ATapShorterThanTheDrawLaunchesNothing) {
  Open(kOnePiece);
  SlingController* sling = Find("Sling")->GetComponent<SlingController>();
  Runner().Press({640, 360});
  Frames(10);  // 1/6 s: the pouch is still on its way back
  Runner().Release();
  Frames(1);
  EXPECT_EQ(sling->anstatus, SlingState::Returning);
  EXPECT_EQ(SlingController::ballcount, 4);
  EXPECT_EQ(LevelManager::ballsutilised, 0);
  EXPECT_FALSE(Manager().checkon);
  Frames(31);  // the return takes half a second
  EXPECT_EQ(sling->anstatus, SlingState::Idle);
  EXPECT_LT(Length(Find("Sling/Pouch")->GetTransform().Position() - sling->slingcenter), 1e-3f);
}

TEST_F(SlingTest, DragMovesTheAimOneUnitPerHundredPixelsWithinItsClamps) {
  Open(kOnePiece);
  SlingController* sling = Find("Sling")->GetComponent<SlingController>();
  Vec3 start = Find("Aimer")->GetTransform().Position();
  Runner().Press({100, 400});
  Frames(1);
  Runner().Move({150, 400});
  Frames(1);
  EXPECT_NEAR(sling->pointer.x, start.x + 0.5f, 1e-4f);
  Runner().Move({1100, 400});  // far right: clamped
  Frames(1);
  EXPECT_FLOAT_EQ(sling->pointer.x, 2.5f);
  Runner().Move({1100, 2000});  // far down
  Frames(1);
  EXPECT_FLOAT_EQ(sling->pointer.y, -0.3f);
  Runner().Move({1100, -2000});  // far up
  Frames(1);
  EXPECT_FLOAT_EQ(sling->pointer.y, 4.0f);
  EXPECT_FLOAT_EQ(sling->pointer.z, start.z);
}

TEST_F(SlingTest, AHeldReleaseLaunchesOneBall) {
  Open(kOnePiece);
  Shoot(2.5f, 4.0f);
  EXPECT_EQ(SlingController::ballcount, 3);
  EXPECT_EQ(LevelManager::ballsutilised, 1);
  EXPECT_TRUE(Manager().checkon);
  EXPECT_EQ(Manager().ballleft->GetText(), "Balls:3");
  auto* body = Find("MBall")->GetComponent<RigidBody>();
  EXPECT_FALSE(body->IsKinematic());
  Frames(1);  // the force acts over the next physics step
  // 6000 N over one 1/60 s step on the ball's mass.
  EXPECT_NEAR(Length(body->Velocity()), 100.0f / body->Mass(), 1.0f);
}

TEST_F(SlingTest, ThePouchIsDrawnInAThirdOfASecond) {
  // The shot command waits for the whole draw, so no shot tells how long
  // it takes: a held press does.
  Open(kOnePiece);
  SlingController* sling = Find("Sling")->GetComponent<SlingController>();
  Runner().Press({640, 360});
  int frames = 0;
  while (sling->anstatus != SlingState::Drawn && frames < 120) {
    Frames(1);
    ++frames;
  }
  EXPECT_GE(frames, 19) << "drawn in under a third of a second";
  EXPECT_LE(frames, 21) << "drawn in over a third of a second";
  Frames(1);
  EXPECT_NEAR(Length(Find("Sling/Pouch")->GetTransform().Position() - sling->slingcenter), 1.0f,
              1e-3f)
      << "drawn back a whole unit";
}

TEST_F(SlingTest, AShotIntoTheSkyAimsFifteenUnitsBeyondTheMarker) {
  Open(kOnePiece);
  SlingController* sling = Find("Sling")->GetComponent<SlingController>();
  Shoot(-2.5f, 4.0f);  // high on the left: no piece, no platform, no wall
  Vec3 marker = Find("Aimer")->GetTransform().Position();
  Vec3 eye = Camera::Main()->GetTransform().Position();
  Vec3 dir = Normalize(marker - eye);
  ASSERT_FALSE(PhysicsWorld::Current()->Raycast(marker, dir)) << "the aim meets something";
  Frames(1);  // the push acts over the next physics step
  Vec3 expected = Normalize(marker + dir * 15.0f - sling->slingcenter);
  Vec3 flight = Normalize(Find("MBall")->GetComponent<RigidBody>()->Velocity());
  // Gravity bends one step's velocity by a fraction of a degree.
  EXPECT_GT(Dot(flight, expected), std::cos(0.5f * 3.14159265f / 180)) << "flies off the aim";
}

using PieceTest = PlayFixture;

TEST_F(PieceTest, ABallStrikeCountsOnceAndShattersThePiece) {
  // A wall right behind the piece throws the ball back through it.
  Open(R"([{"type": "platform", "position": [0, 0.9, 9], "size": [2, 0.9, 0.8]},
           {"type": "platform", "position": [0, 3, 9.6], "size": [4, 3, 0.3], "look": "stone"},
           {"type": "piece", "kind": "bottle", "position": [0, 0.9, 9]}])");
  Vec2 aim = AimAt(kPieceMiddle);
  Shoot(aim.x, aim.y);
  Seconds(3);
  EXPECT_EQ(Manager().hitsdone, 1);
  Object* group = Manager().loadedlevel->GetChild(2);
  EXPECT_FALSE(group->GetChild(0)->ActiveSelf());  // the intact model
  EXPECT_TRUE(group->GetChild(1)->ActiveSelf());   // the burst
  // The fragment set moved under the level: the collider object is child 2 now.
  ASSERT_EQ(group->ChildCount(), 3);
  Object* hitObject = group->GetChild(2);
  ASSERT_EQ(hitObject->Name(), "Hit");
  EXPECT_FALSE(hitObject->GetComponent<Collider>()->Enabled());
  EXPECT_TRUE(Manager().lvlcomplete);
}

TEST_F(PieceTest, APieceToppledWithoutTheBallNeverCounts) {
  Open(R"([{"type": "platform", "position": [0, 0.9, 9], "size": [2, 0.9, 0.8]},
           {"type": "piece", "kind": "bottle", "position": [-0.3, 0.9, 9]},
           {"type": "piece", "kind": "bottle", "position": [0.3, 0.9, 9]}])");
  Object* left = Manager().loadedlevel->GetChild(1);
  Object* right = Manager().loadedlevel->GetChild(2);
  Vec3 rightBefore = right->GetTransform().Position();
  // Knock the left one into the right one; both go over.
  left->GetComponent<RigidBody>()->AddForce({1.8f, 0.2f, 0}, ForceMode::Impulse);
  Seconds(3);
  EXPECT_GT(Length(right->GetTransform().Position() - rightBefore), 0.05f) << "they touched";
  EXPECT_EQ(Manager().hitsdone, 0);
  EXPECT_FALSE(Manager().lvlcomplete);
}

TEST_F(PieceTest, ShardNearestTheImpactVanishesAndTheOthersFly) {
  Open(kOnePiece);
  // High on the bottle, away from the shard a miss of every hit point picks.
  Vec2 aim = AimAt(kPieceMiddle + Vec3{0.05f, 0.25f, 0});
  Shoot(aim.x, aim.y);
  int waited = 0;
  while (Manager().hitsdone == 0 && waited++ < 120) Frames(1);
  ASSERT_EQ(Manager().hitsdone, 1);
  Object* fragments = Manager().loadedlevel->GetChild(Manager().loadedlevel->ChildCount() - 1);
  ASSERT_EQ(fragments->Name(), "Fragments");
  // Which shard: the one whose hit point is nearest the ball as it struck
  // (the frame's one physics step ended with the contact).
  Vec3 ball = Find("MBall")->GetTransform().Position();
  Object* intact = Manager().loadedlevel->GetChild(1)->GetChild(0);
  ASSERT_EQ(intact->ChildCount(), fragments->ChildCount());
  int nearest = 0;
  for (int j = 1; j < intact->ChildCount(); ++j) {
    if (LengthSquared(intact->GetChild(j)->GetTransform().Position() - ball) <
        LengthSquared(intact->GetChild(nearest)->GetTransform().Position() - ball))
      nearest = j;
  }
  std::vector<int> hiddenShards;
  for (int j = 0; j < fragments->ChildCount(); ++j)
    if (!fragments->GetChild(j)->ActiveSelf()) hiddenShards.push_back(j);
  EXPECT_EQ(hiddenShards, std::vector<int>{nearest});
  Frames(10);
  int flying = 0;
  for (int j = 0; j < fragments->ChildCount(); ++j) {
    Object* shard = fragments->GetChild(j);
    if (shard->ActiveSelf() && shard->GetComponent<RigidBody>()->Velocity().z > 1) ++flying;
  }
  EXPECT_GE(flying, fragments->ChildCount() - 2);
}

using CarrierTest = PlayFixture;

TEST_F(CarrierTest, MotionFigures) {
  Open(R"([{"type": "group", "name": "rot", "position": [-3, 1, 10],
            "motion": {"type": "Rotator", "rotationAxis": "Y", "speed": 0.1}},
           {"type": "group", "name": "pend", "position": [-1, 3, 10], "motion": {"type": "Pendulum"}},
           {"type": "group", "name": "mover", "position": [1, 1, 10], "motion": {"type": "Mover"},
            "children": [{"type": "group", "name": "child", "position": [3, 0, 0]}]},
           {"type": "group", "name": "jump", "position": [3, 1, 10], "motion": {"type": "Jumper"}},
           {"type": "piece", "kind": "can", "position": [0, 0, 8]}])");
  Object* level = Manager().loadedlevel.Get();
  Transform& rot = level->GetChild(0)->GetTransform();
  Transform& pend = level->GetChild(1)->GetTransform();
  Transform& child = level->GetChild(2)->GetChild(0)->GetTransform();
  Transform& jump = level->GetChild(3)->GetTransform();
  Frames(1);  // the carriers start
  EXPECT_NEAR(pend.LocalEulerAngles().z, 10, 1e-3f);
  EXPECT_NEAR(child.Position().x, 4, 1e-3f);
  Frames(60);                                          // one second at 60 frames per second
  EXPECT_NEAR(rot.LocalEulerAngles().y, 6.1f, 0.15f);  // 0.1 degrees a frame
  float z = pend.EulerAngles().z;
  EXPECT_NEAR(z > 180 ? z - 360 : z, -10, 0.5f);
  EXPECT_NEAR(child.Position().x, 1, 0.05f);  // slid 3 units to the mover's origin
  EXPECT_NEAR(jump.Position().y, 3, 0.05f);
  Frames(60);
  z = pend.EulerAngles().z;
  EXPECT_NEAR(z > 180 ? z - 360 : z, 10, 0.5f);
  EXPECT_NEAR(child.Position().x, 4, 0.05f);
  EXPECT_NEAR(jump.Position().y, 1, 0.05f);
}

TEST_F(CarrierTest, ARotatorTurnsAboutTheAxisItsFileNames) {
  Open(R"([{"type": "group", "name": "x", "motion": {"type": "Rotator", "rotationAxis": "X"}},
           {"type": "group", "name": "y", "motion": {"type": "Rotator", "rotationAxis": "Y"}},
           {"type": "group", "name": "z", "motion": {"type": "Rotator", "rotationAxis": "Z"}},
           {"type": "piece", "kind": "can", "position": [0, 0, 8]}])");
  Object* level = Manager().loadedlevel.Get();
  Frames(60);
  for (int axis = 0; axis < 3; ++axis) {
    Object* carrier = level->GetChild(axis);
    SCOPED_TRACE(carrier->Name());
    Vec3 turned = carrier->GetTransform().LocalEulerAngles();
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(turned[k], k == axis ? 6.0f : 0.0f, 0.15f);
  }
}

TEST_F(CarrierTest, FragmentsStayBehindWhenTheCarrierMovesOn) {
  // A slow slide that starts gently: the shot lands while the piece has
  // barely moved.
  Open(
      R"([{"type": "group", "name": "slide", "position": [0, 0.9, 9], "motion": {"type": "Mover", "time": 8},
            "children": [{"type": "platform", "position": [1.5, 0, 0], "size": [1, 0.2, 0.8],
                          "children": [{"type": "piece", "kind": "bottle", "body": "fixed"}]}]}])");
  Object* carrier = Manager().loadedlevel->GetChild(0)->GetChild(0);
  // Where the piece will be when the ball arrives, about 1.6 s from now.
  float lead = 1.5f * (1 - (1 - std::cos(kPi * 1.6f / 8)) / 2);
  Vec2 aim = AimAt({lead, 1.32f, 9});
  Shoot(aim.x, aim.y);
  int waited = 0;
  while (Manager().hitsdone == 0 && waited++ < 120) Frames(1);
  ASSERT_EQ(Manager().hitsdone, 1);
  Object* fragments = nullptr;
  Object* level = Manager().loadedlevel.Get();
  for (int i = 0; i < level->ChildCount(); ++i)
    if (level->GetChild(i)->Name() == "Fragments") fragments = level->GetChild(i);
  ASSERT_NE(fragments, nullptr) << "the fragment set is taken out of the carrier";
  Vec3 releasedAt = fragments->GetTransform().Position();
  float carrierX = carrier->GetTransform().Position().x;
  Seconds(2);
  EXPECT_LT(carrier->GetTransform().Position().x, carrierX - 0.3f) << "the carrier moves on";
  EXPECT_LT(Length(fragments->GetTransform().Position() - releasedAt), 1e-4f);
}

}  // namespace
