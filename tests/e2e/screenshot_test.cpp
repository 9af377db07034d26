// A level of each theme drawn in a real window (Xvfb and llvmpipe in CI),
// with the GL 3.3 and the GLES 3.0 paths, saved under build/screenshots/ and
// checked for what a player must see: the sling, the pieces and the two
// labels of the strip.
#include <gtest/gtest.h>

#include <cstdlib>

#include "data/level_choice.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "gameplay/level_manager.h"
#include "gameplay/piece_hit.h"
#include "tests/e2e/shot_fixture.h"

using namespace engine;

namespace {

struct Shot {
  int theme;
  bool gles;
};

using namespace shots;

class Screenshots : public testing::TestWithParam<Shot> {};

TEST_P(Screenshots, ShowTheSlingThePiecesAndTheLabels) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
  const Shot& shot = GetParam();
  ShotGame window(shot.gles);
  app::App& game = window.Game();
  ASSERT_TRUE(game.Ok()) << game.Error();
  window.OpenLevel(shot.theme, 0);
  window.Step(30);

  Bitmap frame = window.Save("theme" + std::to_string(shot.theme));
  ASSERT_GT(frame.width, 0);
  Vec2 size{static_cast<float>(frame.width), static_cast<float>(frame.height)};

  // Not blank, not one colour.
  EXPECT_GT(Colours(frame), 500u);

  // The strip's badges: blue behind "Balls:", yellow behind "Level-", each
  // with the white of its label in it.
  LevelManager* m = LevelManager::instance.Get();
  Rect2 balls = OnScreen(m->ballleft->GetObject()->Parent());
  Rect2 level = OnScreen(m->levelno->GetObject()->Parent());
  EXPECT_GT(Share(frame, balls, [](Rgb p) { return p.b > p.r + 0.25f; }), 0.3f);
  EXPECT_GT(Share(frame, level, [](Rgb p) { return p.r > 0.7f && p.g > 0.5f && p.b < 0.45f; }),
            0.3f);
  EXPECT_GT(Share(frame, balls, White), 0.03f) << "no text on the balls badge";
  EXPECT_GT(Share(frame, level, White), 0.03f) << "no text on the level badge";

  // The sling, drawn by its own camera: the place of the pouch's ball on
  // screen changes when it is hidden.
  Camera* cam = Camera::Main();
  Object* sling = game.Runtime().Find("Sling");
  Camera* slingCam = game.Runtime().Find("Sling Camera")->GetComponent<Camera>();
  Vec3 fork = slingCam->WorldToScreenPoint(
      game.Runtime().Find("Sling/PouchSeat/PouchBall")->GetTransform().Position(), size);
  sling->SetActive(false);
  game.Step(1.0f / 60);
  EXPECT_GT(Difference(frame, game.CaptureFrame(), {fork.x, fork.y}, 4), 0.08f)
      << "no sling drawn at " << fork.x << ", " << fork.y;
  sling->SetActive(true);

  // The pieces: each one's place on screen changes when the level is hidden.
  std::vector<Vec3> places;
  for (PieceHit* p : m->loadedlevel->GetComponentsInChildren<PieceHit>()) {
    Vec3 c = p->GetTransform().TransformPoint(p->GetObject()->GetComponent<Collider>()->Center());
    places.push_back(cam->WorldToScreenPoint(c, size));
  }
  ASSERT_FALSE(places.empty());
  m->loadedlevel->SetActive(false);
  game.Step(1.0f / 60);
  Bitmap without = game.CaptureFrame();
  for (Vec3 p : places)
    EXPECT_GT(Difference(frame, without, {p.x, p.y}, 3), 0.08f)
        << "no piece drawn at " << p.x << ", " << p.y;
}

INSTANTIATE_TEST_SUITE_P(Themes, Screenshots,
                         testing::Values(Shot{0, false}, Shot{1, false}, Shot{2, false},
                                         Shot{0, true}, Shot{1, true}, Shot{2, true}),
                         [](const auto& test) {
                           return "theme" + std::to_string(test.param.theme) +
                                  (test.param.gles ? "_gles30" : "_gl33");
                         });

// The game as it opens: the start-up screen's first frames (interface only,
// drawn before the scene's shaders exist), then the menu it leads on to.
class StartupShots : public testing::TestWithParam<bool> {};

TEST_P(StartupShots, ShowTheTitleAndTheBarThenLeadOnToTheMenu) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
  ShotGame window(GetParam());
  app::App& game = window.Game();
  ASSERT_TRUE(game.Ok()) << game.Error();
  ASSERT_EQ(ChooseLevel({0, 0}), "");
  game.Boot();
  window.Step(30);
  Bitmap frame = window.Save("startup");
  Rect2 title = window.RectOf("StartupUI/Title");
  auto ink = [](Rgb p) { return p.r < 0.45f && p.g < 0.3f && p.b < 0.2f; };
  EXPECT_GT(Share(frame, title, TitleGold), 0.05f) << "no gold title";
  EXPECT_GT(Share(frame, title, ink), 0.05f) << "no outline round the title";
  // Half a second in, the bar is filled about halfway: gold on its left half,
  // none near its right end.
  Rect2 bar = window.RectOf("StartupUI/LoadingBar");
  float third = bar.Size().x / 3;
  EXPECT_GT(Share(frame, {bar.min, {bar.min.x + third, bar.max.y}}, TitleGold), 0.3f);
  EXPECT_LT(Share(frame, {{bar.max.x - third * 0.5f, bar.min.y}, bar.max}, TitleGold), 0.05f);
  // The sky of the backdrop above the emblem.
  EXPECT_GT(Share(frame, {{0, 0}, {1280, 80}}, [](Rgb p) { return p.b > p.r + 0.2f; }), 0.8f);

  for (int i = 0; i < 40 && game.Runtime().ActiveSceneName() != "Menu"; ++i) game.Step(1.0f / 60);
  ASSERT_EQ(game.Runtime().ActiveSceneName(), "Menu");
  window.Step(60);
  Bitmap menu = game.CaptureFrame();
  // The menu's own interface replaced the title and the bar.
  EXPECT_GT(Difference(frame, menu, title.Center(), 40) + Difference(frame, menu, bar.Center(), 20),
            0.1f)
      << "the menu did not replace the start-up screen";
}

INSTANTIATE_TEST_SUITE_P(Apis, StartupShots, testing::Bool(), [](const auto& test) {
  return test.param ? std::string("gles30") : std::string("gl33");
});

}  // namespace
