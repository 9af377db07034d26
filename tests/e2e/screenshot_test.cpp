// A level of each theme drawn in a real window (Xvfb and llvmpipe in CI),
// with the GL 3.3 and the GLES 3.0 paths, saved under build/screenshots/ and
// checked for what a player must see: the sling, the pieces and the two
// labels of the strip.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/app.h"
#include "data/registry.h"
#include "engine/core/log.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "gameplay/level_manager.h"
#include "gameplay/piece_hit.h"

using namespace engine;

namespace {

struct Shot {
  int theme;
  bool gles;
};

struct Rgb {
  float r, g, b;
};

Rgb Pixel(const Bitmap& image, int x, int y) {
  x = std::clamp(x, 0, image.width - 1);
  y = std::clamp(y, 0, image.height - 1);
  const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}

float Difference(const Bitmap& a, const Bitmap& b, int cx, int cy, int half) {
  float sum = 0;
  int n = 0;
  for (int y = cy - half; y <= cy + half; ++y)
    for (int x = cx - half; x <= cx + half; ++x) {
      Rgb p = Pixel(a, x, y), q = Pixel(b, x, y);
      sum += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b);
      ++n;
    }
  return sum / n;
}

// Share of pixels in a rectangle that pass a test.
template <class Test>
float Share(const Bitmap& image, Vec2 min, Vec2 max, Test test) {
  int hits = 0, n = 0;
  for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); ++y)
    for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); ++x, ++n)
      hits += test(Pixel(image, x, y));
  return n ? static_cast<float>(hits) / n : 0;
}

class Screenshots : public testing::TestWithParam<Shot> {};

TEST_P(Screenshots, ShowTheSlingThePiecesAndTheLabels) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
  const Shot& shot = GetParam();
  Log::SetEcho(false);
  app::Options o;
  o.gles = shot.gles;
  o.seed = 3;
  o.screenshot = "unused";  // a fixed-size window, as for --screenshot
  char dir[] = "/tmp/skarnel-shot-XXXXXX";
  o.dataDir = mkdtemp(dir);
  app::App game(o);
  ASSERT_TRUE(game.Ok()) << game.Error();
  GlobalRegistry::Set("LevelManager.currenttheme", std::to_string(shot.theme));
  GlobalRegistry::Set("LevelManager.currentlevelid", "0");
  game.Runtime().LoadSceneNow("GamePlay");
  for (int i = 0; i < 30; ++i) game.Step(1.0f / 60);

  std::string name = "theme" + std::to_string(shot.theme) + (shot.gles ? "-gles30" : "-gl33");
  std::filesystem::create_directories(SKARNEL_SCREENSHOT_DIR);
  std::string error;
  ASSERT_TRUE(game.Screenshot(std::string(SKARNEL_SCREENSHOT_DIR) + "/" + name + ".png", error))
      << error;
  Bitmap frame = game.CaptureFrame();
  ASSERT_GT(frame.width, 0);
  Vec2 size{static_cast<float>(frame.width), static_cast<float>(frame.height)};

  // Not blank, not one colour.
  std::set<uint32_t> colours;
  for (size_t i = 0; i < frame.rgba.size(); i += size_t{4} * 97)
    colours.insert(frame.rgba[i] << 16 | frame.rgba[i + 1] << 8 | frame.rgba[i + 2]);
  EXPECT_GT(colours.size(), 500u);

  // The strip's badges: blue behind "Balls:", yellow behind "Level-", each
  // with the white of its label in it.
  LevelManager* m = LevelManager::instance.Get();
  auto badge = [&](Object* label) {
    Rect2 r = label->Parent()->GetComponent<UIRect>()->RectInWindow();
    return std::pair{r.min, r.max};
  };
  auto [ballsMin, ballsMax] = badge(m->ballleft->GetObject());
  auto [levelMin, levelMax] = badge(m->levelno->GetObject());
  EXPECT_GT(Share(frame, ballsMin, ballsMax, [](Rgb p) { return p.b > p.r + 0.25f; }), 0.3f);
  EXPECT_GT(Share(frame, levelMin, levelMax,
                  [](Rgb p) { return p.r > 0.7f && p.g > 0.5f && p.b < 0.45f; }),
            0.3f);
  auto white = [](Rgb p) { return p.r > 0.93f && p.g > 0.93f && p.b > 0.93f; };
  EXPECT_GT(Share(frame, ballsMin, ballsMax, white), 0.03f) << "no text on the balls badge";
  EXPECT_GT(Share(frame, levelMin, levelMax, white), 0.03f) << "no text on the level badge";

  // The sling, drawn by its own camera: the place of the pouch's ball on
  // screen changes when it is hidden.
  Camera* cam = Camera::Main();
  Object* sling = game.Runtime().Find("Sling");
  Camera* slingCam = game.Runtime().Find("Sling Camera")->GetComponent<Camera>();
  Vec3 fork = slingCam->WorldToScreenPoint(
      game.Runtime().Find("Sling/PouchSeat/PouchBall")->GetTransform().Position(), size);
  sling->SetActive(false);
  game.Step(1.0f / 60);
  EXPECT_GT(
      Difference(frame, game.CaptureFrame(), static_cast<int>(fork.x), static_cast<int>(fork.y), 4),
      0.08f)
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
    EXPECT_GT(Difference(frame, without, static_cast<int>(p.x), static_cast<int>(p.y), 3), 0.08f)
        << "no piece drawn at " << p.x << ", " << p.y;
  std::filesystem::remove_all(o.dataDir);
}

INSTANTIATE_TEST_SUITE_P(Themes, Screenshots,
                         testing::Values(Shot{0, false}, Shot{1, false}, Shot{2, false},
                                         Shot{0, true}, Shot{1, true}, Shot{2, true}),
                         [](const auto& info) {
                           return "theme" + std::to_string(info.param.theme) +
                                  (info.param.gles ? "_gles30" : "_gl33");
                         });

// The game as it opens: the start-up screen's first frames (interface only,
// drawn before the scene's shaders exist), then the menu it leads on to.
class StartupShots : public testing::TestWithParam<bool> {};

TEST_P(StartupShots, ShowTheTitleAndTheBarThenLeadOnToTheMenu) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
  Log::SetEcho(false);
  app::Options o;
  o.gles = GetParam();
  o.seed = 3;
  o.screenshot = "unused";
  char dir[] = "/tmp/skarnel-shot-XXXXXX";
  o.dataDir = mkdtemp(dir);
  app::App game(o);
  ASSERT_TRUE(game.Ok()) << game.Error();
  GlobalRegistry::Set("LevelManager.currenttheme", "0");
  GlobalRegistry::Set("LevelManager.currentlevelid", "0");
  game.Boot();
  for (int i = 0; i < 30; ++i) game.Step(1.0f / 60);
  std::filesystem::create_directories(SKARNEL_SCREENSHOT_DIR);
  std::string error;
  ASSERT_TRUE(game.Screenshot(std::string(SKARNEL_SCREENSHOT_DIR) + "/startup" +
                                  (GetParam() ? "-gles30" : "-gl33") + ".png",
                              error))
      << error;
  Bitmap frame = game.CaptureFrame();
  auto rect = [&](const char* path) {
    Object* o = game.Runtime().Find(path);
    EXPECT_NE(o, nullptr) << path;
    Rect2 r = o ? o->GetComponent<UIRect>()->RectInWindow() : Rect2{};
    return std::pair{r.min, r.max};
  };
  auto [titleMin, titleMax] = rect("StartupUI/Title");
  auto gold = [](Rgb p) { return p.r > 0.85f && p.g > 0.7f && p.b < 0.45f; };
  auto ink = [](Rgb p) { return p.r < 0.45f && p.g < 0.3f && p.b < 0.2f; };
  EXPECT_GT(Share(frame, titleMin, titleMax, gold), 0.05f) << "no gold title";
  EXPECT_GT(Share(frame, titleMin, titleMax, ink), 0.05f) << "no outline round the title";
  // Half a second in, the bar is filled about halfway: gold on its left half,
  // none near its right end.
  auto [barMin, barMax] = rect("StartupUI/LoadingBar");
  float third = (barMax.x - barMin.x) / 3;
  EXPECT_GT(Share(frame, barMin, {barMin.x + third, barMax.y}, gold), 0.3f);
  EXPECT_LT(Share(frame, {barMax.x - third * 0.5f, barMin.y}, barMax, gold), 0.05f);
  // The sky of the backdrop above the emblem.
  EXPECT_GT(Share(frame, {0, 0}, {1280, 80}, [](Rgb p) { return p.b > p.r + 0.2f; }), 0.8f);

  for (int i = 0; i < 40 && game.Runtime().ActiveSceneName() != "Menu"; ++i) game.Step(1.0f / 60);
  ASSERT_EQ(game.Runtime().ActiveSceneName(), "Menu");
  for (int i = 0; i < 60; ++i) game.Step(1.0f / 60);
  Bitmap menu = game.CaptureFrame();
  // The menu's own interface replaced the title and the bar.
  EXPECT_GT(Difference(frame, menu, static_cast<int>((titleMin.x + titleMax.x) / 2),
                       static_cast<int>((titleMin.y + titleMax.y) / 2), 40) +
                Difference(frame, menu, static_cast<int>((barMin.x + barMax.x) / 2),
                           static_cast<int>((barMin.y + barMax.y) / 2), 20),
            0.1f)
      << "the menu did not replace the start-up screen";
  std::filesystem::remove_all(o.dataDir);
}

INSTANTIATE_TEST_SUITE_P(Apis, StartupShots, testing::Bool(), [](const auto& info) {
  return info.param ? std::string("gles30") : std::string("gl33");
});

}  // namespace
