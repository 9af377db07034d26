/*
 * Builds the gameplay canvas with its top strip and both end screens, and hands back raw pointers
 * to the parts the level manager updates. BindHomeButton is a separate step because the manager is
 * created after the interface and takes those pointers. The callback it installs keeps the
 * manager's pointer, so the manager has to outlive the button's use.
 */
#include "scenes/gameplay_ui.h"

#include "content/fonts/fonts.h"
#include "content/sprites/sprites.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "gameplay/level_manager.h"
#include "scenes/end_screens.h"
#include "scenes/widgets.h"

using namespace engine;
namespace sprites = content::sprites;
using namespace scenes::ui;

namespace fonts = content::fonts;

namespace scenes {

namespace {

Object* BuildStrip(Object* canvas, GameplayUi& ui) {
  // The anchors span the canvas's full width, so a size of 0 across adds nothing to it; the pivot
  // at the top makes the 96 units hang down from the upper edge.
  Object* strip = Node("InGameStrip", canvas,
                       {.anchorMin = {0, 1},
                        .anchorMax = {1, 1},
                        .pivot = {0.5f, 1},
                        .position = {0, 0},
                        .size = {0, 96}});
  strip->AddComponent<Image>(sprites::Panel(sprites::PanelStyle::Strip));

  // Anchor and pivot both sit at the left, so 24 is the margin to the strip's edge. The home
  // button mirrors this at the right with -24.
  Object* balls = Node("BallsBadge", strip,
                       {.anchorMin = {0, 0.5f},
                        .anchorMax = {0, 0.5f},
                        .pivot = {0, 0.5f},
                        .position = {24, 2},
                        .size = {250, 64}});
  balls->AddComponent<Image>(sprites::Button(sprites::Hue::Blue));
  ui.ballleft = Label(balls, "BallLeft", "Balls:0", 34, kWhite, UIRect::Stretch(), true);

  Object* level = Node("LevelBadge", strip,
                       {.anchorMin = {0.5f, 0.5f},
                        .anchorMax = {0.5f, 0.5f},
                        .position = {0, 2},
                        .size = {260, 64}});
  level->AddComponent<Image>(sprites::Button(sprites::Hue::Yellow));
  ui.levelno = Label(level, "LevelNo", "Level-1", 34, kWhite, UIRect::Stretch(), true);

  ui.home = IconButton(strip, "HomeButton", sprites::Hue::Orange,
                       sprites::IconSprite(sprites::Icon::Home),
                       {.anchorMin = {1, 0.5f},
                        .anchorMax = {1, 0.5f},
                        .pivot = {1, 0.5f},
                        .position = {-24, 2},
                        .size = {76, 76}});
  return strip;
}

}  // namespace

std::vector<SpritePtr> WarmGameplayUi() {
  fonts::ComfortaaBold();
  // The strip's own pictures, to be kept in step with BuildStrip.
  std::vector<SpritePtr> drawn = {
      sprites::Panel(sprites::PanelStyle::Strip),
      sprites::Button(sprites::Hue::Blue),
      sprites::Button(sprites::Hue::Yellow),
      sprites::RoundButton(sprites::Hue::Orange),
      sprites::RoundButton(sprites::Hue::Orange, true),
      sprites::IconSprite(sprites::Icon::Home),
  };
  for (SpritePtr& s : WarmEndScreens()) drawn.push_back(std::move(s));
  return drawn;
}

GameplayUi BuildGameplayUi() {
  // Has to come before BuildStrip, which creates the first labels.
  if (!Text::DefaultFont()) Text::SetDefaultFont(fonts::ComfortaaBold());
  GameplayUi ui;
  Object* canvas = RT().CreateObject("GameUI");
  canvas->AddComponent<Canvas>(0);
  canvas->AddComponent<UIRect>(UIRect::Stretch());
  // BuildStrip also fills the label and button fields of ui by reference; its return value is the
  // strip itself.
  ui.ingamestrip = BuildStrip(canvas, ui);
  ui.levelcomplete = BuildLevelCompleteScreen(canvas);
  ui.levelfail = BuildLevelFailScreen(canvas);
  return ui;
}

void BindHomeButton(const GameplayUi& ui, LevelManager* manager) {
  // Needs the ui returned by BuildGameplayUi: in a default GameplayUi, home is null.
  ui.home->Bind("OnHomeClick", "", [manager] { manager->OnHomeClick(); });
}

}  // namespace scenes
