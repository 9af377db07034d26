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

using namespace engine;
namespace sprites = content::sprites;

namespace content {

namespace {

constexpr Color kInk{0.24f, 0.16f, 0.10f, 1};
constexpr Color kWhite{1, 1, 1, 1};

Object* Node(const std::string& name, Object* parent, const UIRect::Layout& layout) {
  Object* o = RT().CreateObject(name, parent);
  o->AddComponent<UIRect>(layout);
  return o;
}

Text* Label(Object* parent, const std::string& name, const std::string& text, float size,
            Color color, const UIRect::Layout& layout, bool outlined = false) {
  Object* o = Node(name, parent, layout);
  auto* t = o->AddComponent<Text>(text, size, color);
  if (outlined) {
    t->outline.enabled = true;
    t->outline.color = {0.18f, 0.10f, 0.05f, 1};
    t->outline.width = 3;
  }
  t->shadow.enabled = true;
  return t;
}

Image* Picture(Object* parent, const std::string& name, SpritePtr sprite,
               const UIRect::Layout& layout) {
  Object* o = Node(name, parent, layout);
  return o->AddComponent<Image>(std::move(sprite));
}

Object* BuildStrip(Object* canvas, GameplayUi& ui) {
  Object* strip = Node("InGameStrip", canvas,
                       {.anchorMin = {0, 1},
                        .anchorMax = {1, 1},
                        .pivot = {0.5f, 1},
                        .position = {0, 0},
                        .size = {0, 96}});
  strip->AddComponent<Image>(sprites::Panel(sprites::PanelStyle::Strip));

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

  Object* home = Node("HomeButton", strip,
                      {.anchorMin = {1, 0.5f},
                       .anchorMax = {1, 0.5f},
                       .pivot = {1, 0.5f},
                       .position = {-24, 2},
                       .size = {76, 76}});
  home->AddComponent<Image>(sprites::RoundButton(sprites::Hue::Orange));
  ui.home = home->AddComponent<Button>();
  ui.home->pressedSprite = sprites::RoundButton(sprites::Hue::Orange, true);
  Picture(home, "Icon", sprites::IconSprite(sprites::Icon::Home),
          {.position = {0, 3}, .size = {44, 44}})
      ->raycastTarget = false;
  return strip;
}

// The dimmed backdrop and the framed panel every end screen sits on.
Object* EndScreen(Object* canvas, const std::string& name, const std::string& title,
                  sprites::Hue ribbon) {
  Object* screen = Node(name, canvas, UIRect::Stretch());
  screen->AddComponent<Image>(nullptr, Color{0.05f, 0.04f, 0.10f, 0.55f});
  Object* panel = Node("Panel", screen, {.position = {0, -10}, .size = {620, 470}});
  panel->AddComponent<Image>(sprites::Panel(sprites::PanelStyle::Cream));
  Object* banner = Node(
      "Banner", panel,
      {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, -6}, .size = {460, 92}});
  banner->AddComponent<Image>(sprites::Button(ribbon));
  Label(banner, "Title", title, 42, kWhite, UIRect::Stretch(), true);
  screen->SetActive(false);
  return screen;
}

Object* BuildComplete(Object* canvas) {
  Object* screen = EndScreen(canvas, "LevelComplete", "Level Complete!", sprites::Hue::Green);
  Object* panel = screen->GetChild(0);
  for (int i = 0; i < 3; ++i) {
    float x = (i - 1) * 150.0f;
    float y = i == 1 ? 86.0f : 66.0f;  // the middle star sits higher, like a crown
    Picture(panel, "star" + std::to_string(i + 1), sprites::Star(false),
            {.position = {x, y}, .size = {i == 1 ? 150.0f : 124.0f, i == 1 ? 150.0f : 124.0f}});
  }
  struct Row {
    const char* name;
    const char* caption;
    float y;
  };
  const Row rows[] = {
      {"lvlcoins", "Pieces", -40}, {"bonuscoins", "Stars", -100}, {"totalcoins", "Coins", -160}};
  for (const Row& row : rows) {
    Label(panel, std::string(row.name) + "Caption", row.caption, 30, kInk,
          {.position = {-120, row.y}, .size = {220, 50}});
    Picture(panel, std::string(row.name) + "Coin", sprites::Coin(),
            {.position = {40, row.y}, .size = {44, 44}});
    // Filled in by the screen when it opens; empty until then.
    Text* value =
        Label(panel, row.name, "", 34, kInk, {.position = {150, row.y}, .size = {160, 50}});
    value->alignment = TextAnchor::MiddleLeft;
  }
  return screen;
}

Object* BuildFail(Object* canvas) {
  Object* screen = EndScreen(canvas, "LevelFail", "Out of Balls!", sprites::Hue::Red);
  Object* panel = screen->GetChild(0);
  Picture(panel, "CoinIcon", sprites::Coin(), {.position = {-70, 60}, .size = {64, 64}});
  Text* coins = Label(panel, "totcoins", "", 44, kInk, {.position = {60, 60}, .size = {200, 70}});
  coins->alignment = TextAnchor::MiddleLeft;
  Object* offer = Node("GetBalls", panel, {.position = {0, -90}, .size = {540, 160}});
  Label(offer, "Offer", "Watch a video for 3 more balls", 30, kInk, UIRect::Stretch());
  Object* fail = Node("Fail", panel, {.position = {0, -90}, .size = {540, 160}});
  Label(fail, "Message", "Pieces are still standing", 30, kInk, UIRect::Stretch());
  fail->SetActive(false);
  return screen;
}

}  // namespace

std::vector<SpritePtr> WarmGameplayUi() {
  fonts::ComfortaaBold();
  std::vector<SpritePtr> drawn = {
      sprites::Panel(sprites::PanelStyle::Strip),
      sprites::Button(sprites::Hue::Blue),
      sprites::Button(sprites::Hue::Yellow),
      sprites::RoundButton(sprites::Hue::Orange),
      sprites::RoundButton(sprites::Hue::Orange, true),
      sprites::IconSprite(sprites::Icon::Home),
      sprites::Panel(sprites::PanelStyle::Cream),
      sprites::Button(sprites::Hue::Green),
      sprites::Button(sprites::Hue::Red),
      sprites::Star(false),
      sprites::Coin(),
  };
  return drawn;
}

GameplayUi BuildGameplayUi() {
  if (!Text::DefaultFont()) Text::SetDefaultFont(fonts::ComfortaaBold());
  GameplayUi ui;
  Object* canvas = RT().CreateObject("GameUI");
  canvas->AddComponent<Canvas>(0);
  canvas->AddComponent<UIRect>(UIRect::Stretch());
  ui.ingamestrip = BuildStrip(canvas, ui);
  ui.levelcomplete = BuildComplete(canvas);
  ui.levelfail = BuildFail(canvas);
  return ui;
}

void BindHomeButton(const GameplayUi& ui, LevelManager* manager) {
  ui.home->Bind("OnHomeClick", "", [manager] { manager->OnHomeClick(); });
}

}  // namespace content
