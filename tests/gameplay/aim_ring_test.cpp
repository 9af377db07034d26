// The aim marker (the ring) is hidden between shots and grows where it was
// at the next press: it must be where the player can use it. It starts each
// build at its centre, goes back there after a shot into the sky or out of
// the picture, keeps its place after a shot that struck something, and is
// never covered by the pouch, which clears as it is drawn back.
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "gameplay/pouch_look.h"
#include "play_fixture.h"
#include "scenes/gameplay_scene.h"

using namespace engine;

namespace {

class AimRing : public PlayFixture {
 protected:
  SlingController& Sling() { return *Find("Sling")->GetComponent<SlingController>(); }
  Vec3 Marker() { return Find("Aimer")->GetTransform().Position(); }
  // The ring stands where the next press grows it: the press frame's place.
  Vec3 WherePressed() {
    Runner().Press({640, 360});
    Frames(1);
    Vec3 at = Marker();
    Runner().Release();
    Frames(40);  // the pouch back at rest; nothing was launched
    return at;
  }
};

// A level with a wall behind its piece, off to the right, so that a shot can
// strike something in view without touching the piece.
constexpr const char* kWallLevel =
    R"([{"type": "platform", "position": [0, 0.9, 9], "size": [2, 0.9, 0.8]},
        {"type": "platform", "position": [1.5, 2.5, 11], "size": [3, 2.5, 0.3], "look": "stone"},
        {"type": "piece", "kind": "bottle", "position": [-0.6, 0.9, 9]}])";

TEST_F(AimRing, StartsEachBuildAndEachShotIntoTheSkyAtItsCentre) {
  enum Then { kWait, kRebuild, kPressAtOnce };
  struct Case {
    const char* what;
    Vec2 aim;      // the shot before
    Then then;     // what follows it
    bool centred;  // the ring is back at its centre
  };
  const Case cases[] = {
      {"a shot that struck the wall", {0.9f, 2.2f}, kWait, false},
      {"a shot into the sky", {-2.5f, 4.0f}, kWait, true},
      {"retry after a shot that struck the wall", {0.9f, 2.2f}, kRebuild, true},
      {"another press at once after a shot into the sky", {-2.5f, 4.0f}, kPressAtOnce, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(kWallLevel);
    const Vec3 centre = Marker();
    EXPECT_EQ(Sling().aimcentre, centre);
    Shoot(c.aim.x, c.aim.y);
    const Vec3 shotFrom = Marker();
    if (c.then == kWait) Seconds(1);
    if (c.then == kRebuild) Manager().LoadLevel();  // what retry, replay and next level call
    if (c.then != kWait) Frames(1);
    const Vec3 pressed = WherePressed();
    if (c.centred) {
      EXPECT_LT(Length(pressed - centre), 1e-4f);
      EXPECT_LT(Length(Sling().pointer - centre), 1e-4f) << "the drag starts from the ring";
    } else {
      EXPECT_LT(Length(pressed - shotFrom), 1e-4f);
    }
    EXPECT_EQ(Manager().hitsdone, 0) << "the shot was to miss the piece";
  }
}

TEST_F(AimRing, ShrinksWhereItWasBeforeGoingBack) {
  // Going back while still seen would flash a ring at the centre.
  Open(kOnePiece);
  Shoot(-2.5f, 4.0f);
  const Vec3 sky = Marker();
  Frames(5);
  EXPECT_EQ(Marker(), sky);
  Seconds(0.25f);
  EXPECT_EQ(Find("Aimer")->GetTransform().LocalScale().x, 0.0f);
  EXPECT_EQ(Marker(), Sling().aimcentre);
}

TEST_F(AimRing, IsDrawnLastThroughTheMainCamerasEye) {
  Open(kOnePiece);
  Camera* main = Camera::Main();
  Camera* sling = Find("Sling Camera")->GetComponent<Camera>();
  Camera* aim = Find("Main Camera/Aim Camera")->GetComponent<Camera>();
  const int layer = Find("Aimer")->Layer();
  EXPECT_TRUE(aim->DrawsLayer(layer));
  EXPECT_FALSE(main->DrawsLayer(layer));
  EXPECT_FALSE(sling->DrawsLayer(layer));
  EXPECT_EQ(aim->cullingMask, 1u << layer) << "the aim's camera draws the ring alone";
  EXPECT_GT(aim->depth, sling->depth) << "the pouch would cover the ring";
  EXPECT_EQ(aim->clear, CameraClear::DepthOnly);
  // Where the player sees the ring is where the aim's ray starts.
  EXPECT_LT(Length(aim->GetTransform().Position() - main->GetTransform().Position()), 1e-5f);
  EXPECT_GT(Dot(aim->GetTransform().Forward(), main->GetTransform().Forward()), 0.99999f);
  EXPECT_EQ(aim->fieldOfView, main->fieldOfView);
}

TEST_F(AimRing, ThePouchClearsWhileDrawnAndIsWholeAtRest) {
  Open(kOnePiece);
  auto* look = Find("Sling")->GetComponent<PouchLook>();
  auto alpha = [this](const char* path) {
    return Find(path)->GetComponent<MeshRenderer>()->GetMaterial()->color.a;
  };
  const float seat = alpha("Sling/PouchSeat"), ball = alpha("Sling/PouchSeat/PouchBall");
  EXPECT_EQ(look->opacity, 1.0f);
  Runner().Press({640, 360});
  Frames(4);  // barely drawn: still the pouch as it was
  EXPECT_GT(look->opacity, 0.95f);
  Frames(30);
  EXPECT_NEAR(look->opacity, look->seethrough, 1e-3f);
  EXPECT_NEAR(alpha("Sling/PouchSeat"), seat * look->seethrough, 1e-3f);
  EXPECT_NEAR(alpha("Sling/PouchSeat/PouchBall"), ball * look->seethrough, 1e-3f);
  Runner().Release();
  Frames(1);
  EXPECT_EQ(look->opacity, 1.0f) << "launched: the pouch is back at the centre";
  EXPECT_EQ(alpha("Sling/PouchSeat"), seat);
}

}  // namespace
