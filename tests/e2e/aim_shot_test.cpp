// Aiming low at Dusk Yard's first level, as a player does at the green bottle
// standing on the ground right behind the sling: with the pouch drawn back,
// the ring shows whole over the pouch and the bottle shows through it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/runtime_host.h"
#include "engine/render/camera.h"
#include "gameplay/aim_model.h"
#include "gameplay/level_manager.h"
#include "tests/e2e/shot_fixture.h"

using namespace engine;
using namespace shots;

namespace {

TEST(AimShot, TheDrawnPouchCoversNeitherTheRingNorTheBottleBehindIt) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
  ShotGame window(false);
  app::App& game = window.Game();
  ASSERT_TRUE(game.Ok()) << game.Error();
  window.OpenLevel(1, 0);
  window.Step(30);
  LevelManager* m = LevelManager::instance.Get();
  Object* bottle = nullptr;
  for (int i = 0; i < m->loadedlevel->ChildCount(); ++i) {
    Object* c = m->loadedlevel->GetChild(i);
    if (Length(c->GetTransform().Position() - Vec3{0, 0, 8}) < 0.01f) bottle = c;
  }
  ASSERT_TRUE(bottle) << "Dusk Yard's first level has no bottle on the ground at z 8";
  // Aim at the bottle's shoulder, dragging as a finger does.
  Camera* cam = Camera::Main();
  const Vec3 ringStart = game.Runtime().Find("Aimer")->GetTransform().Position();
  const Vec3 shoulder = bottle->GetTransform().Position() + Vec3{0, 0.45f, 0};
  const Vec2 aim = aim::AimThrough(shoulder, cam->GetTransform().Position(), ringStart.z);
  Input& input = game.Runtime().GetInput();
  input.Queue({InputEventKind::PointerDown, {640, 300}});
  window.Step(1);
  for (int i = 1; i <= aim::kDragFrames; ++i) {
    input.Queue({InputEventKind::PointerMove,
                 aim::DragPixels({640, 300}, {ringStart.x, ringStart.y}, aim, i)});
    window.Step(1);
  }
  window.Step(60);  // drawn, the ring settled over the bottle
  const Bitmap drawn = window.Save("aim-low");
  ASSERT_GT(drawn.width, 0);
  const Vec2 size{static_cast<float>(drawn.width), static_cast<float>(drawn.height)};

  // The ring: its yellow all round its centre, where the aim's ray starts.
  const Vec3 ring =
      cam->WorldToScreenPoint(game.Runtime().Find("Aimer")->GetTransform().Position(), size);
  auto yellow = [](Rgb p) { return p.r > 0.85f && p.g > 0.75f && p.b < 0.6f; };
  const float r = 40;
  for (Vec2 side : {Vec2{-1, 0}, Vec2{1, 0}, Vec2{0, -1}, Vec2{0, 1}}) {
    const Vec2 at{ring.x + side.x * r * 0.9f, ring.y + side.y * r * 0.9f};
    EXPECT_GT(Share(drawn, {{at.x - 6, at.y - 6}, {at.x + 6, at.y + 6}}, yellow), 0.15f)
        << "no ring at " << at.x << ", " << at.y;
  }

  // The bottle behind the pouch: its place changes when the level is hidden
  // (through the faded pouch, less than in the open).
  const Vec3 body =
      cam->WorldToScreenPoint(bottle->GetTransform().Position() + Vec3{0, 0.3f, 0}, size);
  m->loadedlevel->SetActive(false);
  game.Step(1.0f / 60);
  EXPECT_GT(Difference(drawn, game.CaptureFrame(), {body.x, body.y}, 3), 0.04f)
      << "the bottle at " << body.x << ", " << body.y << " is hidden";
}

}  // namespace
