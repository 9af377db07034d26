// How the gameplay scene looks to a player: the pieces framed large enough to
// read at a glance with the whole play space in view, and the pouch's ball,
// shown while the sling is loaded and gone while the real ball flies.
#include <algorithm>

#include "app/app.h"
#include "data/themes.h"
#include "engine/audio/audio_listener.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "gameplay/piece_hit.h"
#include "gameplay/pouch_look.h"
#include "play_fixture.h"

using namespace engine;

namespace {

const Vec2 kWindow{1280, 720};

struct ScreenBox {
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  float Height() const { return maxY - minY; }
};

// A piece's intact model projected through the main camera.
ScreenBox Project(PieceHit* piece, Vec2 window = kWindow) {
  Object* model = piece->GetObject()->Parent()->GetChild(0);
  const Mesh& mesh = *model->GetComponent<MeshRenderer>()->mesh;
  const Mat4& world = model->GetTransform().LocalToWorld();
  ScreenBox box;
  for (int i = 0; i < 8; ++i) {
    Vec3 corner{i & 1 ? mesh.boundsMax.x : mesh.boundsMin.x,
                i & 2 ? mesh.boundsMax.y : mesh.boundsMin.y,
                i & 4 ? mesh.boundsMax.z : mesh.boundsMin.z};
    Vec3 p = Camera::Main()->WorldToScreenPoint(world.TransformPoint(corner), window);
    box.minX = std::min(box.minX, p.x);
    box.maxX = std::max(box.maxX, p.x);
    box.minY = std::min(box.minY, p.y);
    box.maxY = std::max(box.maxY, p.y);
  }
  return box;
}

using Framing = PlayFixture;

TEST_F(Framing, ABottleStandsAtLeast80PixelsTallAnywhereInThePlaySpace) {
  // Bottles on the ground at the near and far edge of where pieces stand,
  // straight ahead and out at the sides.
  std::string nodes = "[";
  for (float z : {8.0f, 12.0f})
    for (float x : {-3.0f, 0.0f, 3.0f})
      nodes += std::string(nodes.size() > 1 ? "," : "") +
               R"({"type": "piece", "kind": "bottle", "position": [)" + std::to_string(x) +
               ", 0, " + std::to_string(z) + "]}";
  Open(nodes + "]");
  auto pieces = Manager().loadedlevel->GetComponentsInChildren<PieceHit>();
  ASSERT_EQ(pieces.size(), 6u);
  for (PieceHit* p : pieces) {
    ScreenBox box = Project(p);
    Vec3 at = p->GetTransform().Position();
    EXPECT_GE(box.Height(), 80.0f) << "the bottle at " << at.x << ", " << at.z;
    EXPECT_GE(box.minX, 0.0f) << "the bottle at " << at.x << ", " << at.z << " is off the left";
    EXPECT_LE(box.maxX, kWindow.x) << "the bottle at " << at.x << ", " << at.z;
    EXPECT_LE(box.maxY, kWindow.y) << "the bottle at " << at.x << ", " << at.z << " is cut off";
  }
}

// In every window shape from a phone held upright (9:21) to a wide monitor
// (21:9): the lenses widen for a narrow window, so nothing falls off its
// sides, and the sling stays in the picture.
TEST(FramingShipped, EveryPieceOfEveryShippedLevelStartsInViewInEveryWindowShape) {
  app::Options o;
  o.headless = true;
  Log::SetEcho(false);
  app::App game(o);
  const Vec2 windows[] = {{1280, 720}, {500, 700},   {720, 1280},
                          {900, 2100}, {1920, 1080}, {2560, 1080}};
  for (int theme = 0; theme < kThemeCount; ++theme) {
    int level = 0;
    for (; level < ThemeLevelCount(theme); ++level) {
      ASSERT_EQ(ChooseLevel({theme, level}), "");
      game.Runtime().LoadSceneNow("GamePlay");
      game.Step(1.0f / 60);
      LevelManager* m = LevelManager::instance.Get();
      ASSERT_TRUE(m);
      if (!m->loadedlevel) break;  // past the theme's last level
      for (Vec2 window : windows) {
        game.Runtime().GetInput().SetScreenSize(window);
        game.Step(1.0f / 60);
        const std::string size =
            std::to_string(int(window.x)) + "x" + std::to_string(int(window.y)) + ", ";
        for (PieceHit* p : m->loadedlevel->GetComponentsInChildren<PieceHit>()) {
          ScreenBox box = Project(p, window);
          std::string where = size + "theme " + std::to_string(theme) + " level " +
                              std::to_string(level + 1) + ", " + p->GetObject()->Parent()->Path();
          EXPECT_GE(box.minX, 0.0f) << where;
          EXPECT_LE(box.maxX, window.x) << where;
          EXPECT_GE(box.minY, 0.0f) << where;
          EXPECT_LE(box.maxY, window.y) << where;
        }
        Camera* slingCam = game.Runtime().Find("Sling Camera")->GetComponent<Camera>();
        for (const char* tip : {"Sling/TipLeft", "Sling/TipRight"}) {
          Vec3 at = slingCam->WorldToScreenPoint(
              game.Runtime().Find(tip)->GetTransform().Position(), window);
          EXPECT_GE(at.x, 0.0f) << size << tip;
          EXPECT_LE(at.x, window.x) << size << tip;
          EXPECT_LE(at.y, window.y) << size << tip;
        }
      }
      game.Runtime().GetInput().SetScreenSize(kWindow);
    }
    EXPECT_GE(level, 5) << "theme " << theme << " has too few levels to have been looked at";
  }
}

TEST(FramingShipped, TheSlingIsDrawnByItsOwnCameraOnly) {
  app::Options o;
  o.headless = true;
  Log::SetEcho(false);
  app::App game(o);
  game.Runtime().LoadSceneNow("GamePlay");
  game.Step(1.0f / 60);
  Object* sling = game.Runtime().Find("Sling");
  ASSERT_TRUE(sling);
  Camera* main = Camera::Main();
  Camera* near = game.Runtime().Find("Sling Camera")->GetComponent<Camera>();
  for (MeshRenderer* r : sling->GetComponentsInChildren<MeshRenderer>()) {
    EXPECT_FALSE(main->DrawsLayer(r->GetObject()->Layer())) << r->GetObject()->Path();
    EXPECT_TRUE(near->DrawsLayer(r->GetObject()->Layer())) << r->GetObject()->Path();
    EXPECT_FALSE(r->castShadows) << r->GetObject()->Path() << " would need a shadow pass";
  }
  // The ball that flies belongs to the world's picture (the aim marker to
  // a camera of its own, aim_ring_test.cpp).
  EXPECT_TRUE(main->DrawsLayer(game.Runtime().Find("MBall")->Layer()));
  EXPECT_FALSE(near->DrawsLayer(game.Runtime().Find("MBall")->Layer()));
  EXPECT_FALSE(near->DrawsLayer(game.Runtime().Find("Aimer")->Layer()));
}

using PouchBall = PlayFixture;

TEST_F(PouchBall, ShowsWhileLoadedAndHidesWhileTheBallFliesOrNoneIsLeft) {
  Open(R"([{"type": "platform", "position": [0, 0.9, 9], "size": [2, 0.9, 0.8]},
           {"type": "piece", "kind": "can", "position": [-0.6, 0.9, 9]},
           {"type": "piece", "kind": "can", "position": [0.6, 0.9, 9]}])");
  Object* ball = Find("Sling/PouchSeat/PouchBall");
  ASSERT_TRUE(ball);
  Object* seat = Find("Sling/PouchSeat");
  Object* pouch = Find("Sling/Pouch");
  EXPECT_TRUE(ball->ActiveSelf()) << "an unshot level starts loaded";
  // Only a look: nothing in it can meet the shot.
  EXPECT_TRUE(ball->GetComponentsInChildren<RigidBody>().empty());
  EXPECT_TRUE(ball->GetComponentsInChildren<Collider>().empty());

  // Drawn back, the ball rides in the pouch and the seat follows the pouch.
  Runner().Press({640, 360});
  Frames(30);
  EXPECT_TRUE(ball->ActiveSelf());
  EXPECT_LT(Length(seat->GetTransform().Position() - pouch->GetTransform().Position()), 1e-4f);
  EXPECT_LT(seat->GetTransform().Position().z, -0.5f) << "the pouch is not drawn back";
  Runner().Release();
  Frames(1);
  EXPECT_FALSE(ball->ActiveSelf()) << "the launched ball leaves the pouch empty";
  EXPECT_TRUE(seat->ActiveInHierarchy()) << "the leather stays between shots";
  EXPECT_EQ(SlingController::ballcount, 4);
  Seconds(0.5f);
  EXPECT_TRUE(ball->ActiveSelf()) << "the pouch refills for the next shot";

  // Out of balls: nothing to show.
  SlingController::ballcount = 0;
  Frames(1);
  EXPECT_FALSE(ball->ActiveSelf());
  SlingController::ballcount = 3;  // the fail screen's extra balls
  Frames(1);
  EXPECT_TRUE(ball->ActiveSelf());
  // Paused (an end screen up): hidden too.
  LevelManager::onpause = true;
  Frames(1);
  EXPECT_FALSE(ball->ActiveSelf());
  LevelManager::onpause = false;
}

// The GamePlay scene hears its pieces twice as far to the side as the eye
// sees them: they all stand in a narrow cone ahead, and a piece at the edge
// of the play space must still sound from off to its side.
TEST_F(Framing, ThePiecesAreHeardTwiceAsWideAsTheEyeSeesThem) {
  Open(R"([{"type": "piece", "kind": "bottle", "position": [0, 0, 10]}])");
  const Transform& eye = Camera::Main()->GetObject()->GetTransform();
  for (float side : {-1.5f, 3.0f}) {
    SCOPED_TRACE(side);
    Vec3 world = eye.Position() + eye.Forward() * 10 + eye.Right() * side + eye.Up() * 0.5f;
    Vec3 heard = AudioListener::ToListener(world);
    EXPECT_NEAR(heard.x, 2 * side, 1e-4f);
    EXPECT_NEAR(heard.y, 0.5f, 1e-4f);
    EXPECT_NEAR(heard.z, 10, 1e-4f);
  }
}

}  // namespace
