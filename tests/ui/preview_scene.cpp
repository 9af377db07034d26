/*
 * Builds a complete sample screen out of UI objects, then plays input into it so that it can be
 * drawn in a known state. Builder wraps object creation: its wider helpers go through Picture and
 * Label, which both go through Rect, so every piece starts as an object with a UIRect.
 * BuildPreview uses it between BeginBuild and EndBuild, noting the objects the caller will look
 * at, and only then runs frames. Layout positions have y pointing up, while the painted backdrop
 * has y pointing down.
 */
#include "preview_scene.h"

#include <string>

#include "content/fonts/fonts.h"
#include "content/sprites/sprites.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/painter.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace skarnel_preview {

using namespace engine;
namespace sp = content::sprites;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Holds only a reference to the runtime and hands out raw pointers to what the runtime created; it
// frees nothing itself.
struct Builder {
  RuntimeHost& rt;

  Object* Rect(Object* parent, const char* name, const UIRect::Layout& l) {
    Object* o = rt.CreateObject(name, parent);
    o->AddComponent<UIRect>(l);
    return o;
  }
  Object* Picture(Object* parent, const char* name, const UIRect::Layout& l, SpritePtr s,
                  Color c = {1, 1, 1, 1}) {
    Object* o = Rect(parent, name, l);
    o->AddComponent<Image>(std::move(s), c);
    return o;
  }
  // Returns the Text rather than its object, so callers can set alignment and outline straight
  // away; GetObject leads back to the object.
  Text* Label(Object* parent, const char* name, const UIRect::Layout& l, std::string text,
              float size, Color c = {1, 1, 1, 1}) {
    Object* o = Rect(parent, name, l);
    return o->AddComponent<Text>(std::move(text), size, c);
  }
  // Replaces both effects whole. The negative y offset drops the shadow below the letters.
  static void Outline(Text* t, Color c, float width = 3) {
    t->outline = {true, c, width};
    t->shadow = {true, Color{0, 0, 0, 0.25f}, {0, -3}};
  }
  Button* MakeButton(Object* parent, const char* name, const UIRect::Layout& l, sp::Hue hue,
                     const char* label, const char* handler) {
    Object* o = Picture(parent, name, l, sp::Button(hue));
    Button* b = o->AddComponent<Button>();
    // The pressed face has the same size and borders as the resting one, so the swap does not
    // shift the layout.
    b->pressedSprite = sp::Button(hue, true);
    b->Bind(handler, "", [] {});
    Text* t = Label(o, "label", UIRect::Stretch(10, 16, 10, 6), label, 34);
    Outline(t, sp::Hue::Grey == hue ? Color{0.3f, 0.3f, 0.35f, 1} : Color{0, 0, 0, 0.35f}, 2.5f);
    return b;
  }
  Button* MakeRound(Object* parent, const char* name, const UIRect::Layout& l, sp::Hue hue,
                    sp::Icon icon) {
    Object* o = Picture(parent, name, l, sp::RoundButton(hue));
    Button* b = o->AddComponent<Button>();
    b->pressedSprite = sp::RoundButton(hue, true);
    // The object's name doubles as the handler name, and the bound action is empty.
    b->Bind(name, "", [] {});
    // The icon is scaled from l.size, so the layout must give a real size, not insets from
    // stretched anchors: 78 gives an icon of about 48.
    Picture(o, "icon", UIRect::Layout{.position = {0, 6}, .size = l.size * 0.62f},
            sp::IconSprite(icon));
    return b;
  }
};

// Both anchors are one point, so size is absolute and position runs from that point to the centre.
// On a 1280-wide canvas, anchor x 1 with position -150 and width 250 covers 1005 to 1255.
UIRect::Layout At(Vec2 position, Vec2 size, Vec2 anchor = {0.5f, 0.5f}) {
  return {.anchorMin = anchor,
          .anchorMax = anchor,
          .pivot = {0.5f, 0.5f},
          .position = position,
          .size = size};
}

SpritePtr Backdrop() {
  // A stand-in for a level behind the card: sky, hills, a soft sun.
  Painter p(640, 360);
  p.Fill(Shape::RoundedRect({0, 0}, {640, 360}, 0),
         Paint::Vertical(0, Color{0.36f, 0.66f, 0.95f, 1}, 260, Color{0.80f, 0.93f, 1.0f, 1}));
  // A faint wide disc beneath a smaller, stronger one makes the glow.
  p.Fill(Shape::Circle({510, 80}, 70), Color{1, 0.97f, 0.8f, 0.5f}, 30);
  p.Fill(Shape::Circle({510, 80}, 34), Color{1, 0.98f, 0.86f, 1});
  p.Fill(Shape::Ellipse({150, 330}, {300, 120}), Color{0.45f, 0.74f, 0.40f, 1}, 1);
  p.Fill(Shape::Ellipse({520, 350}, {320, 110}), Color{0.36f, 0.65f, 0.33f, 1}, 1);
  // Painted last, so it covers the hills from row 320 down.
  p.Fill(Shape::RoundedRect({0, 320}, {640, 360}, 0), Color{0.60f, 0.45f, 0.28f, 1});
  return MakeSprite("backdrop", p.ToBitmap());
}

}  // namespace

PreviewScene BuildPreview(RuntimeHost& rt, UiSystem& ui) {
  // A static setting on Text, not part of rt, so it stays in force after this function returns.
  Text::SetDefaultFont(content::fonts::ComfortaaBold());
  PreviewScene out;
  Builder b{rt};
  rt.BeginBuild();

  Object* back = rt.CreateObject("Backdrop");
  // The lower order keeps the level beneath the interface canvas, which uses 0.
  back->AddComponent<Canvas>(-1);
  b.Picture(back, "level", UIRect::Stretch(), Backdrop());

  Object* root = rt.CreateObject("Interface");
  root->AddComponent<Canvas>(0);
  b.Picture(root, "dim", UIRect::Stretch(), nullptr, Color{0.02f, 0.03f, 0.10f, 0.45f});

  // The in-game strip along the top.
  Object* strip = b.Picture(root, "ingamestrip",
                            {.anchorMin = {0, 1},
                             .anchorMax = {1, 1},
                             .pivot = {0.5f, 1},
                             .position = {0, -8},
                             .size = {-16, 62}},
                            sp::Panel(sp::PanelStyle::Strip));
  Text* level = b.Label(strip, "levelno", UIRect::Stretch(34, 8, 0, 8), "Level-3", 34);
  level->alignment = TextAnchor::MiddleLeft;
  Text* balls = b.Label(strip, "ballleft", UIRect::Stretch(0, 8, 34, 8), "Balls:8", 34);
  balls->alignment = TextAnchor::MiddleRight;

  // The level-complete card.
  Object* card = b.Picture(root, "card", At({0, 4}, {570, 470}), sp::Panel(sp::PanelStyle::Cream));
  // Centred on the card's top edge, so 45 units stick out above it. On a 720-high canvas its top
  // is 76 from the screen's top, just clear of the strip, which ends at 70.
  Object* ribbon =
      b.Picture(card, "title", At({0, 0}, {410, 90}, {0.5f, 1}), sp::Button(sp::Hue::Orange));
  Builder::Outline(b.Label(ribbon, "text", UIRect::Stretch(10, 18, 10, 6), "Level Complete!", 40),
                   Color{0.48f, 0.2f, 0.02f, 1}, 3);

  const Vec2 starAt[3] = {{-142, 96}, {0, 114}, {142, 96}};
  const float starSize[3] = {120, 146, 120};
  // Degrees, positive turning counter-clockwise: the outer stars lean away from the middle one.
  const float starTurn[3] = {14, 0, -14};
  for (int i = 0; i < 3; ++i) {
    // Indices 0 and 1 are earned and 2 is empty; the picture test counts on that split.
    Object* s = b.Picture(card, ("star" + std::to_string(i + 1)).c_str(),
                          At(starAt[i], {starSize[i], starSize[i]}), sp::Star(i < 2));
    s->GetTransform().SetLocalEulerAngles({0, 0, starTurn[i]});
    out.stars[i] = s;
  }

  // The coin balance on a sunken plate.
  Object* plate = b.Picture(card, "coins", At({0, 6}, {290, 74}), sp::BarTrack());
  b.Picture(plate, "coin", At({-104, 2}, {80, 80}), sp::Coin());
  // The coin ends 81 units from the plate's left edge and the label starts at 84, so gold counted
  // in the label's rect comes from the digits, not the coin.
  Text* coins = b.Label(plate, "totalcoins", UIRect::Stretch(84, 4, 20, 4), "1250", 54,
                        Color{1, 0.86f, 0.3f, 1});
  Builder::Outline(coins, Color{0.35f, 0.18f, 0.0f, 1}, 3);
  out.coinLabel = coins->GetObject();

  // Next and Retry must share y and height, since the picture test compares where their faces
  // start. At 220 wide and 118 either side of centre, they leave a gap of 16.
  out.next =
      b.MakeButton(card, "next", At({118, -92}, {220, 92}), sp::Hue::Green, "Next", "OnNextClick");
  out.retry = b.MakeButton(card, "replay", At({-118, -92}, {220, 92}), sp::Hue::Orange, "Retry",
                           "OnReplayClick");
  b.MakeRound(card, "home", At({-186, -178}, {78, 78}), sp::Hue::Blue, sp::Icon::Home);
  b.MakeRound(card, "share", At({-62, -178}, {78, 78}), sp::Hue::Purple, sp::Icon::Share);
  b.MakeRound(card, "sound", At({62, -178}, {78, 78}), sp::Hue::Yellow, sp::Icon::SoundOn);
  b.MakeRound(card, "video", At({186, -178}, {78, 78}), sp::Hue::Red, sp::Icon::Video);

  // A locked theme tile on the right: lock badge, disabled choose button,
  // progress towards the stars that open it.
  Object* tile = b.Picture(root, "theme2", At({-150, 0}, {250, 330}, {1, 0.5f}),
                           sp::Panel(sp::PanelStyle::Sky));
  Builder::Outline(b.Label(tile, "name", At({0, 126}, {220, 50}), "Dusk", 38),
                   Color{0.1f, 0.2f, 0.45f, 1}, 3);
  out.locked =
      b.MakeButton(tile, "choose", At({0, -14}, {200, 90}), sp::Hue::Blue, "Play", "OnThemeClick");
  out.locked->arg = "1";
  // The sprite is blue; being disabled is what turns the button grey.
  out.locked->interactable = false;
  b.Picture(tile, "lock", At({72, 30}, {86, 86}), sp::LockBadge());
  Object* track = b.Picture(tile, "track", At({0, -100}, {206, 34}), sp::BarTrack());
  Object* fill = b.Picture(track, "theme2fillbar", UIRect::Stretch(), sp::BarFill(sp::Hue::Yellow));
  fill->GetComponent<Image>()->fillMethod = FillMethod::Horizontal;
  // 0.3 of the bar. The text below spells out the same 12 and 40 by hand, so change them together.
  fill->GetComponent<Image>()->fillAmount = 12.0f / 40.0f;
  out.fillBar = fill;
  Text* progress =
      b.Label(tile, "theme2text", At({0, -138}, {230, 34}), "Available stars-12/ 40", 20);
  Builder::Outline(progress, Color{0.1f, 0.2f, 0.45f, 1}, 2);

  // The lucky wheel on the left, its pointer part way round.
  Object* wheel = b.Picture(root, "wheel", At({170, -10}, {270, 270}, {0, 0.5f}), sp::WheelDisc());
  Object* pointer = b.Picture(
      wheel, "bottle", {.pivot = sp::kWheelPointerPivot, .position = {0, 0}, .size = {48, 128}},
      sp::WheelPointer());
  // Turns about the sprite's pivot, 35 degrees clockwise.
  pointer->GetTransform().SetLocalEulerAngles({0, 0, -35});

  rt.EndBuild();

  // Hold the retry button down, show a toast, and let everything settle.
  rt.Frame(kFrame);
  Vec2 centre = ui.CenterInReference(*out.retry->GetObject()->GetComponent<UIRect>());
  // No release is ever queued, so the button is still held when the scene is returned.
  rt.GetInput().Queue({InputEventKind::PointerDown, centre});
  rt.Frame(kFrame);
  ui.ShowToast("Try Again After some time!");
  // Half a second in all: long enough for the pop-in to finish, while the toast must still be
  // showing when the picture is drawn.
  for (int i = 0; i < 30; ++i) rt.Frame(kFrame);
  return out;
}

}  // namespace skarnel_preview
