// The start-up screen: the game opens on it, its bar fills over its second,
// and then the services' object leads on to the menu. What the windowed start makes
// ahead on another thread covers what it shows.
#include "scenes/startup_scene.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/app.h"
#include "app/scenes.h"
#include "content/fonts/fonts.h"
#include "content/sprites/sprites.h"
#include "engine/core/log.h"
#include "engine/testing/script_runner.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "gameplay/level_manager.h"

using namespace engine;

namespace {

class Startup : public testing::Test {
 protected:
  Startup() {
    app::Options o;
    o.headless = true;
    o.seed = 3;
    Log::SetEcho(false);
    game_ = std::make_unique<app::App>(o);
    runner_ = std::make_unique<ScriptRunner>(game_->Runtime(), game_->RecordedAnalytics(),
                                             game_->RecordedOs(), ScriptRunner::Hooks{});
  }
  RuntimeHost& RT() { return game_->Runtime(); }
  void Frames(int n) { runner_->Frames(n); }
  float BarFill() {
    Object* fill = RT().Find("StartupUI/LoadingBar/Fill");
    return fill ? fill->GetComponent<Image>()->fillAmount : -1;
  }

  std::unique_ptr<app::App> game_;
  std::unique_ptr<ScriptRunner> runner_;
};

TEST_F(Startup, FillsItsBarOverASecondThenLeadsOnToTheMenu) {
  game_->Boot();
  EXPECT_EQ(RT().ActiveSceneName(), "Startup");
  std::weak_ptr backdrop = content::sprites::SplashBackdrop(), emblem = content::sprites::Emblem();
  Frames(1);
  EXPECT_NEAR(BarFill(), 0, 0.02f);
  Frames(30);
  EXPECT_NEAR(BarFill(), 0.5f, 0.03f);
  Frames(27);  // 58 frames: still showing, just short of its second
  EXPECT_EQ(RT().ActiveSceneName(), "Startup");
  Frames(4);
  EXPECT_EQ(RT().ActiveSceneName(), "Menu");
  EXPECT_EQ(RT().Find("Startup"), nullptr);
  EXPECT_TRUE(backdrop.expired() && emblem.expired())
      << "the start-up pictures outlived their screen";
}

TEST(StartupWarmUp, MakesEveryPictureAndTitleGlyphTheScreenShows) {
  app::WarmFirstScene();
  FontPtr font = content::fonts::ComfortaaBold();
  const int pages = font->PageCount();

  // The screen built and its interface drawn at the reference size, as the
  // window's first frame does.
  RuntimeHost rt;
  UiSystem ui(rt);
  TweenSystem tweens(rt);
  Canvas::SetWindowSize({1280, 720});
  rt.GetInput().SetScreenSize({1280, 720});
  scenes::BuildStartupScene();
  ui.SyncLayout();
  UiDrawList list;
  ui.BuildDrawList(list, Canvas::Mapping().window);
  EXPECT_GT(list.quads.size(), 10u);  // the title's glyphs among them

  int pictures = 0;
  for (const Image* image : rt.Find("StartupUI")->GetComponentsInChildren<Image>(true)) {
    ASSERT_TRUE(image->sprite) << image->GetObject()->Name();
    ++pictures;
  }
  EXPECT_EQ(pictures, 4);
  EXPECT_EQ(rt.Find("StartupUI/Backdrop")->GetComponent<Image>()->sprite,
            content::sprites::SplashBackdrop());
  EXPECT_EQ(rt.Find("StartupUI/Emblem")->GetComponent<Image>()->sprite, content::sprites::Emblem());
  EXPECT_EQ(font->PageCount(), pages) << "a glyph of the title was made on the main thread";
}

}  // namespace
