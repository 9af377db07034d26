// The level-complete screen: under a sunburst, three star sockets with the
// gold stars that pop into them; the ribbon; a cream panel with the pieces,
// star-bonus and total rows; and the row of buttons. anims holds the two
// rows that slide in (pieces from the left, bonus from the right), then the
// total and the five buttons that pop in one after another.
#include "content/sounds/sounds.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/render/particle_emitter.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_particles.h"
#include "gameplay/level_complete.h"
#include "scenes/end_screens.h"
#include "scenes/ui_parts.h"

using namespace engine;
namespace sprites = content::sprites;
using namespace content::ui;

namespace content {

namespace {

constexpr Color kRowTan{0.86f, 0.74f, 0.56f, 1};
constexpr Color kRowGold{1.0f, 0.83f, 0.36f, 1};

// A star's burst: gold glints thrown out over the panel, falling as they fade.
Prefab StarBurstPrefab() {
  return [](Object* parent) {
    Object* o = RT().CreateObject("StarBurst", parent);
    o->SetLayer(kUiLayer);
    o->AddComponent<UIRect>(UIRect::Layout{.size = {0, 0}});
    auto* e = o->AddComponent<ParticleEmitter>();
    e->shape = EmitShape::Sphere;
    e->lifetime = 0.9f;
    e->lifetimeJitter = 0.35f;
    e->startSpeedMin = 140;
    e->startSpeedMax = 520;
    e->radius = 12;
    e->gravity = {0, -520, 0};
    e->drag = 1.6f;
    e->startSize = 46;
    e->endSize = 10;
    e->sizeJitter = 0.55f;
    e->startColor = {1.0f, 0.97f, 0.78f, 1};
    e->endColor = {1.0f, 0.72f, 0.18f, 0};
    o->AddComponent<UIParticles>(sprites::Sparkle());
    return o;
  };
}

// A figure in a sunken well: an icon, a caption and the value label.
Object* FigureRow(Object* panel, const std::string& name, SpritePtr icon,
                  const std::string& caption, float y, Color tint, Text** value) {
  Object* row = Node(name, panel, {.position = {0, y}, .size = {520, 66}});
  row->AddComponent<Image>(sprites::Row(), tint)->raycastTarget = false;
  Picture(row, "Icon", std::move(icon), {.position = {-222, 2}, .size = {54, 54}});
  Text* label = Label(row, "Caption", caption, 30, kInk, {.position = {-90, 0}, .size = {200, 60}});
  label->alignment = TextAnchor::MiddleLeft;
  // Filled in by the screen when it opens.
  *value = Label(row, "Value", "", 36, kWhite, {.position = {130, 0}, .size = {220, 60}}, true);
  (*value)->alignment = TextAnchor::MiddleRight;
  return row;
}

Object* ClaimPopup(Object* canvas, const std::string& name, int themeShown, LevelComplete* screen,
                   int claimId) {
  Object* popup = Node(name, canvas, UIRect::Stretch());
  Backdrop(popup, 0.55f);
  Object* panel = Node("Panel", popup, {.position = {0, -10}, .size = {580, 380}});
  panel->AddComponent<Image>(sprites::Panel(sprites::PanelStyle::Sky));
  Ribbon(panel, "Ribbon", sprites::Hue::Yellow, "New Theme!", {0, 186}, {520, 110});
  Picture(panel, "Glow", sprites::Sunburst(), {.position = {0, 62}, .size = {300, 300}});
  Picture(panel, "Star", sprites::Star(true), {.position = {0, 58}, .size = {150, 150}});
  Label(panel, "Count", "40", 44, kWhite, {.position = {0, 52}, .size = {120, 60}}, true);
  Text* body =
      Label(panel, "Message",
            "40 stars collected!\nClaim theme " + std::to_string(themeShown) + " for free.", 30,
            kWhite, {.position = {0, -52}, .size = {500, 90}}, true);
  body->lineSpacing = 1.1f;
  Button* claim = WideButton(panel, "ClaimButton", sprites::Hue::Green, "Claim!",
                             sprites::IconSprite(sprites::Icon::Next), {0, -146}, {280, 100});
  claim->Bind("ClaimTheme", std::to_string(claimId),
              [screen, claimId] { screen->ClaimTheme(claimId); });
  popup->SetActive(false);
  return popup;
}

}  // namespace

Object* BuildLevelCompleteScreen(Object* parent) {
  Runtime& rt = RT();
  Object* root = rt.CreateObject("LevelComplete", parent);
  auto* fxsrc = root->AddComponent<AudioSource>();
  auto* screen = root->AddComponent<LevelComplete>();

  // The screen's own canvas, over the strip (sortOrder 0).
  Object* canvas = rt.CreateObject("LevelCompleteUI");
  canvas->AddComponent<Canvas>(10);
  canvas->AddComponent<UIRect>(UIRect::Stretch());
  Backdrop(canvas, 0.6f);

  Picture(canvas, "Sunburst", sprites::Sunburst(), {.position = {0, 262}, .size = {500, 500}})
      ->color = {1, 1, 1, 0.9f};
  Object* panel = Node("Panel", canvas, {.position = {0, -46}, .size = {640, 380}});
  panel->AddComponent<Image>(sprites::Panel(sprites::PanelStyle::Cream));
  Ribbon(canvas, "Ribbon", sprites::Hue::Green, "Level Complete!", {0, 146}, {600, 112});

  // The sockets show the stars not earned; the earned ones pop in over them.
  const Vec2 kStarAt[] = {{-148, 258}, {0, 280}, {148, 258}};
  const float kStarSize[] = {122, 158, 122};
  Object* stars[3];
  for (int i = 0; i < 3; ++i) {
    Vec2 size{kStarSize[i], kStarSize[i]};
    Picture(canvas, "Socket" + std::to_string(i + 1), sprites::Star(false),
            {.position = kStarAt[i], .size = size});
    stars[i] = Picture(canvas, "star" + std::to_string(i + 1), sprites::Star(true),
                       {.position = kStarAt[i], .size = size})
                   ->GetObject();
    stars[i]->SetActive(false);
  }

  Text *pieces = nullptr, *bonus = nullptr, *total = nullptr;
  Object* piecesRow =
      FigureRow(panel, "PiecesRow", sprites::Coin(), "Pieces", 80, kRowTan, &pieces);
  Object* bonusRow =
      FigureRow(panel, "BonusRow", sprites::Star(true), "Star bonus", 4, kRowTan, &bonus);
  Object* totalRow = FigureRow(panel, "TotalRow", sprites::Coin(), "Coins", -92, kRowGold, &total);
  totalRow->GetComponent<UIRect>()->sizeDelta = {560, 84};
  total->fontSize = 46;
  pieces->GetObject()->SetName("lvlcoins");
  bonus->GetObject()->SetName("bonuscoins");
  total->GetObject()->SetName("totalcoins");

  Button* home = RoundButton(canvas, "HomeButton", sprites::Hue::Orange,
                             sprites::IconSprite(sprites::Icon::Home), {-290, -306}, 100);
  Button* replay = RoundButton(canvas, "ReplayButton", sprites::Hue::Blue,
                               sprites::IconSprite(sprites::Icon::Retry), {-170, -306}, 100);
  Button* next = WideButton(canvas, "NextButton", sprites::Hue::Green, "Next",
                            sprites::IconSprite(sprites::Icon::Next), {0, -304}, {210, 104}, 44);
  Button* share = RoundButton(canvas, "ShareButton", sprites::Hue::Purple,
                              sprites::IconSprite(sprites::Icon::Share), {170, -306}, 100);
  Button* more = RoundButton(canvas, "MoreGamesButton", sprites::Hue::Yellow,
                             sprites::MoreGamesIcon(), {290, -306}, 100);
  home->Bind("OnHomeClick", "", [screen] { screen->OnHomeClick(); });
  replay->Bind("OnReplayClick", "", [screen] { screen->OnReplayClick(); });
  next->Bind("OnNextClick", "", [screen] { screen->OnNextClick(); });
  (void)share;
  (void)more;

  screen->star1 = stars[0];
  screen->star2 = stars[1];
  screen->star3 = stars[2];
  screen->mcam = canvas;
  screen->staremitfx = StarBurstPrefab();
  screen->totalcoins = total;
  screen->lvlcoins = pieces;
  screen->bonuscoins = bonus;
  screen->anims = {piecesRow,           bonusRow,          totalRow,           home->GetObject(),
                   replay->GetObject(), next->GetObject(), share->GetObject(), more->GetObject()};
  screen->fxsrc = fxsrc;
  screen->starclip = sounds::StarChime(1);
  screen->starclimb = {sounds::StarChime(2), sounds::StarChime(3)};
  screen->theme2unlock = ClaimPopup(canvas, "theme2unlock", 2, screen, 1);
  screen->theme3unlock = ClaimPopup(canvas, "theme3unlock", 3, screen, 2);

  canvas->SetActive(false);
  root->SetActive(false);
  return root;
}

}  // namespace content
