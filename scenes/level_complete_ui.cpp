// The level-complete screen: under a sunburst, three star sockets with the
// gold stars that pop into them; the ribbon; a cream panel with two cards,
// the pieces and star bonus on the left, the balance on the right; and the
// row of buttons. anims holds the two cards, which slide in from beyond
// either edge of the screen, then the balance's figure and the five buttons,
// which pop in one after another.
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
#include "scenes/widgets.h"

using namespace engine;
namespace sprites = content::sprites;
using namespace scenes::ui;

namespace sounds = content::sounds;

namespace scenes {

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
    e->lifetime = 1.0f;
    e->lifetimeJitter = 0.35f;
    e->startSpeedMin = 160;
    e->startSpeedMax = 620;
    e->radius = 14;
    e->gravity = {0, -560, 0};
    e->drag = 1.5f;
    e->startSize = 60;
    e->endSize = 14;
    e->sizeJitter = 0.55f;
    e->startColor = {1.0f, 0.97f, 0.78f, 1};
    e->endColor = {1.0f, 0.72f, 0.18f, 0};
    o->AddComponent<UIParticles>(sprites::Sparkle());
    return o;
  };
}

// A card of figures: a sunken well on the panel. Each hangs from a point
// 300 to its side of the panel's middle, so that where its slide starts,
// 500 further out from that point, lies beyond the edge of the screen.
Object* Card(Object* panel, const std::string& name, float side, Color tint) {
  Object* hook = Node(name + "Hook", panel, {.position = {side * 300, -20}, .size = {0, 0}});
  Object* card = Node(name, hook, {.position = {-side * 148, 0}, .size = {284, 216}});
  card->AddComponent<Image>(sprites::Row(), tint)->raycastTarget = false;
  return card;
}

// One figure on a card: its caption, and under it an icon and the value,
// which the screen fills in when it opens.
Text* Figure(Object* parent, const std::string& name, const std::string& caption, SpritePtr icon,
             float y) {
  Label(parent, name + "Caption", caption, 25, kInk, {.position = {0, y + 30}, .size = {260, 34}});
  Picture(parent, name + "Icon", std::move(icon), {.position = {-96, y - 10}, .size = {50, 50}});
  Text* value =
      Label(parent, name, "", 38, kWhite, {.position = {24, y - 10}, .size = {200, 54}}, true);
  return value;
}

Object* ClaimPopup(Object* canvas, const std::string& name, int themeShown, LevelComplete* screen,
                   int claimId) {
  Object* popup = Node(name, canvas, UIRect::Stretch());
  Dim(popup, "Backdrop", 0.55f);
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
  // Astride the panel's bottom edge, half on and half off it.
  Button* claim = WordButton(panel, "ClaimButton", sprites::Hue::Green, "Claim!", 40,
                             {.position = {0, -190}, .size = {280, 100}},
                             sprites::IconSprite(sprites::Icon::Next));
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
  Dim(canvas, "Backdrop", 0.6f);

  // Centred under the stars' row and no taller than the space above the
  // panel's middle, so its rays end inside the screen.
  Picture(canvas, "Sunburst", sprites::Sunburst(), {.position = {0, 148}, .size = {424, 424}})
      ->color = {1, 1, 1, 0.9f};
  Object* panel = Node("Panel", canvas, {.position = {0, -40}, .size = {640, 320}});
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

  // The pieces and the star bonus on the left card, the balance on the
  // right one; each card slides in from its side of the screen.
  Object* earned = Card(panel, "EarnedCard", -1, kRowTan);
  Text* pieces = Figure(earned, "lvlcoins", "Pieces", sprites::Coin(), 48);
  Text* bonus = Figure(earned, "bonuscoins", "Star bonus", sprites::Star(true), -50);
  Object* balance = Card(panel, "CoinsCard", 1, kRowGold);
  Label(balance, "Caption", "Coins", 30, kInk, {.position = {0, 70}, .size = {260, 40}});
  Object* sum = Node("Sum", balance, {.position = {0, -18}, .size = {264, 110}});
  Picture(sum, "Coin", sprites::Coin(), {.position = {-84, 0}, .size = {86, 86}});
  Text* total =
      Label(sum, "totalcoins", "", 54, kWhite, {.position = {38, 0}, .size = {180, 80}}, true);

  Button* home = IconButton(canvas, "HomeButton", sprites::Hue::Orange,
                            sprites::IconSprite(sprites::Icon::Home),
                            {.position = {-290, -280}, .size = {100, 100}});
  Button* replay = IconButton(canvas, "ReplayButton", sprites::Hue::Blue,
                              sprites::IconSprite(sprites::Icon::Retry),
                              {.position = {-170, -280}, .size = {100, 100}});
  Button* next = WordButton(canvas, "NextButton", sprites::Hue::Green, "Next", 44,
                            {.position = {0, -278}, .size = {210, 104}},
                            sprites::IconSprite(sprites::Icon::Next));
  Button* share = IconButton(canvas, "ShareButton", sprites::Hue::Purple,
                             sprites::IconSprite(sprites::Icon::Share),
                             {.position = {170, -280}, .size = {100, 100}});
  // The first sibling game's store page: its own icon and name.
  Button* more = SiblingGameButton(canvas, "MoreGamesButton", sprites::SiblingGame::Plovane,
                                   {.position = {290, -272}, .size = {92, 92}});
  home->Bind("OnHomeClick", "", [screen] { screen->OnHomeClick(); });
  replay->Bind("OnReplayClick", "", [screen] { screen->OnReplayClick(); });
  next->Bind("OnNextClick", "", [screen] { screen->OnNextClick(); });
  share->Bind("OnShareClick", "", [screen] { screen->OnShareClick(); });
  more->Bind("OnMoreGamesClick", "", [screen] { screen->OnMoreGamesClick(); });

  screen->star1 = stars[0];
  screen->star2 = stars[1];
  screen->star3 = stars[2];
  screen->mcam = canvas;
  screen->staremitfx = StarBurstPrefab();
  screen->totalcoins = total;
  screen->lvlcoins = pieces;
  screen->bonuscoins = bonus;
  screen->anims = {earned,
                   balance,
                   sum,
                   home->GetObject(),
                   replay->GetObject(),
                   next->GetObject(),
                   share->GetObject(),
                   more->GetObject()};
  screen->fxsrc = fxsrc;
  screen->starclip = sounds::StarChime(1);
  screen->starclimb = {sounds::StarChime(2), sounds::StarChime(3)};
  screen->theme2unlock = ClaimPopup(canvas, "theme2unlock", 2, screen, 1);
  screen->theme3unlock = ClaimPopup(canvas, "theme3unlock", 3, screen, 2);

  canvas->SetActive(false);
  root->SetActive(false);
  return root;
}

}  // namespace scenes
