// Sprites by name: drawn on first use, then shared.
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>

#include "content/sprites/sprite_paint.h"
#include "data/themes.h"

namespace content::sprites {

namespace {

// Each hue here yields seven catalogue entries, 49 in all. A hue missing from this list has no
// entry, so `Get` throws for its buttons, badges, bars and ribbons.
constexpr Hue kHues[] = {Hue::Green,  Hue::Blue,   Hue::Orange, Hue::Red,
                         Hue::Purple, Hue::Yellow, Hue::Grey};

// A name paired with the function that paints it. The name is passed in at the call, so one string
// serves as the lookup key and as the sprite's own name.
struct Entry {
  std::string name;
  std::function<engine::SpritePtr(std::string)> draw;
};

// The same function names the catalogue entry and the lookup in `IconSprite`, so the two can't
// drift apart. The fallback after the switch matches no entry, so an unhandled value ends in the
// exception from `Get`.
std::string IconName(Icon icon) {
  switch (icon) {
    case Icon::Home:
      return "icon_home";
    case Icon::Retry:
      return "icon_retry";
    case Icon::Next:
      return "icon_next";
    case Icon::SoundOn:
      return "icon_sound_on";
    case Icon::SoundOff:
      return "icon_sound_off";
    case Icon::Share:
      return "icon_share";
    case Icon::Rate:
      return "icon_rate";
    case Icon::Video:
      return "icon_video";
    case Icon::Close:
      return "icon_close";
    case Icon::Back:
      return "icon_back";
    case Icon::Shop:
      return "icon_shop";
    case Icon::Wheel:
      return "icon_wheel";
  }
  return "icon_?";
}

std::string PanelName(PanelStyle s) {
  switch (s) {
    case PanelStyle::Cream:
      return "panel_cream";
    case PanelStyle::Sky:
      return "panel_sky";
    case PanelStyle::Night:
      return "panel_night";
    case PanelStyle::Strip:
      return "panel_strip";
  }
  return "panel_?";
}

// Six sectors is the plain case: 6 gives "wheel_disc", 8 gives "wheel_disc_8". `Catalogue` and
// `WheelDisc` both build their key here, so a disc drawn through either is found by the other.
std::string WheelName(int sectors) {
  return sectors == 6 ? "wheel_disc" : "wheel_disc_" + std::to_string(sectors);
}

// Built once, on the first call, and constant afterwards. Building it paints nothing: the lambdas
// only record what to draw, capturing loop variables by value because they run long after the
// loops have ended.
const std::vector<Entry>& Catalogue() {
  static const std::vector<Entry> entries = [] {
    std::vector<Entry> e;
    for (Hue h : kHues) {
      std::string n = NameOf(h);
      e.push_back(
          {"button_" + n, [h](std::string s) { return DrawButton(h, false, std::move(s)); }});
      e.push_back({"button_" + n + "_pressed",
                   [h](std::string s) { return DrawButton(h, true, std::move(s)); }});
      e.push_back(
          {"round_" + n, [h](std::string s) { return DrawRoundButton(h, false, std::move(s)); }});
      e.push_back({"round_" + n + "_pressed",
                   [h](std::string s) { return DrawRoundButton(h, true, std::move(s)); }});
      e.push_back({"badge_" + n, [h](std::string s) { return DrawBadge(h, std::move(s)); }});
      e.push_back({"bar_fill_" + n, [h](std::string s) { return DrawBarFill(h, std::move(s)); }});
      e.push_back({"ribbon_" + n, [h](std::string s) { return DrawRibbon(h, std::move(s)); }});
    }
    for (PanelStyle ps : {PanelStyle::Cream, PanelStyle::Sky, PanelStyle::Night, PanelStyle::Strip})
      e.push_back({PanelName(ps), [ps](std::string s) { return DrawPanel(ps, std::move(s)); }});
    e.push_back({"bar_track", [](std::string s) { return DrawBarTrack(std::move(s)); }});
    e.push_back({"star", [](std::string s) { return DrawStar(true, std::move(s)); }});
    e.push_back({"star_empty", [](std::string s) { return DrawStar(false, std::move(s)); }});
    e.push_back({"coin", [](std::string s) { return DrawCoin(std::move(s)); }});
    e.push_back({"lock", [](std::string s) { return DrawLock(std::move(s)); }});
    e.push_back({"lock_badge", [](std::string s) { return DrawLockBadge(std::move(s)); }});
    // A new icon needs a place in this list as well as a case in `IconName`; with only the name,
    // `Get` finds no entry and throws.
    for (Icon i : {Icon::Home, Icon::Retry, Icon::Next, Icon::SoundOn, Icon::SoundOff, Icon::Share,
                   Icon::Rate, Icon::Video, Icon::Close, Icon::Back, Icon::Shop, Icon::Wheel})
      e.push_back({IconName(i), [i](std::string s) { return DrawIcon(i, std::move(s)); }});
    for (int n : {6, 8})
      e.push_back({WheelName(n), [n](std::string s) { return DrawWheelDisc(n, std::move(s)); }});
    e.push_back({"wheel_pointer", [](std::string s) { return DrawWheelPointer(std::move(s)); }});
    e.push_back({"wheel_bottle", [](std::string s) { return DrawWheelBottle(std::move(s)); }});
    e.push_back({"emblem", [](std::string s) { return DrawEmblem(std::move(s)); }});
    for (int t = 0; t < 3; ++t)
      e.push_back({"theme_picture_" + std::to_string(t),
                   [t](std::string s) { return DrawThemePicture(t, std::move(s)); }});
    e.push_back({"game_plovane",
                 [](std::string s) { return DrawGameIcon(SiblingGame::Plovane, std::move(s)); }});
    e.push_back({"game_drusset",
                 [](std::string s) { return DrawGameIcon(SiblingGame::Drusset, std::move(s)); }});
    e.push_back({"sparkle", [](std::string s) { return DrawSparkle(std::move(s)); }});
    e.push_back({"sunburst", [](std::string s) { return DrawSunburst(std::move(s)); }});
    e.push_back({"ball", [](std::string s) { return DrawBall(std::move(s)); }});
    e.push_back({"row", [](std::string s) { return DrawRow(std::move(s)); }});
    return e;
  }();
  return entries;
}

// The map holds one reference to each sprite, which keeps it alive when no caller does.
// `ReleaseUnheldPixels` counts on that being the only one.
std::map<std::string, engine::SpritePtr>& Drawn() {
  static std::map<std::string, engine::SpritePtr> drawn;
  return drawn;
}

// Drawn sprites are kept for the rest of the run, but only the renderer
// reads their pixels: those go once it holds them as a texture (about
// 1.7 MB over a level's panels and buttons), and are painted again, the
// same to the pixel, whenever something needs them.
engine::SpritePtr Repaintable(engine::SpritePtr sprite, std::function<engine::SpritePtr()> draw) {
  // The closure must not capture the sprite or its bitmap: that extra reference would keep the use
  // counts above one, and `ReleaseUnheldPixels` would never let the pixels go. `draw` has to paint
  // a fresh sprite each time, because its pixels are moved out and the rest is thrown away.
  engine::MakeRepaintable(sprite->bitmap, [draw = std::move(draw)](engine::Bitmap& b) {
    b.rgba = std::move(draw()->bitmap->rgba);
  });
  return sprite;
}

// The menu's sprites are painted on another thread while the start-up
// screen shows, so the cache is shared. Painting happens outside the lock:
// a frame that only looks a sprite up never waits for another one's paint.
std::mutex& DrawnMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

// Looks in the cache first, then scans the catalogue, paints and stores. For "star" the first call
// runs `DrawStar(true, "star")`; later calls return the same pointer without reaching the
// catalogue. A name found in neither place throws.
engine::SpritePtr Get(const std::string& name) {
  {
    // The braces end this lock before the painting below. The returned pointer is copied while the
    // lock is still held.
    std::lock_guard lock(DrawnMutex());
    auto& drawn = Drawn();
    if (auto it = drawn.find(name); it != drawn.end()) return it->second;
  }
  for (const Entry& e : Catalogue()) {
    if (e.name != name) continue;
    const Entry* entry = &e;  // the catalogue lives for the whole run
    // The repaint calls the entry's painter rather than `Get`, which would hand back the cached
    // sprite itself instead of new pixels. The name is captured by copy, since the caller's string
    // may be gone by then.
    engine::SpritePtr s = Repaintable(e.draw(name), [entry, name] { return entry->draw(name); });
    std::lock_guard lock(DrawnMutex());
    // Two threads may have painted the same sprite: the first one kept wins,
    // so every caller shares one copy.
    return Drawn().try_emplace(name, std::move(s)).first->second;
  }
  throw std::invalid_argument("no sprite named '" + name + "'");
}

// Gives names in catalogue order and paints nothing. The splash backdrop and wheel discs with
// counts other than 6 and 8 are not listed, even when they are cached.
std::vector<std::string> Names() {
  std::vector<std::string> out;
  for (const Entry& e : Catalogue()) out.push_back(e.name);
  return out;
}

engine::SpritePtr Button(Hue hue, bool pressed) {
  return Get(std::string("button_") + NameOf(hue) + (pressed ? "_pressed" : ""));
}
engine::SpritePtr RoundButton(Hue hue, bool pressed) {
  return Get(std::string("round_") + NameOf(hue) + (pressed ? "_pressed" : ""));
}
engine::SpritePtr Panel(PanelStyle style) { return Get(PanelName(style)); }
engine::SpritePtr BarTrack() { return Get("bar_track"); }
engine::SpritePtr BarFill(Hue hue) { return Get(std::string("bar_fill_") + NameOf(hue)); }
engine::SpritePtr Star(bool earned) { return Get(earned ? "star" : "star_empty"); }
engine::SpritePtr Coin() { return Get("coin"); }
engine::SpritePtr Lock() { return Get("lock"); }
engine::SpritePtr LockBadge() { return Get("lock_badge"); }
engine::SpritePtr Badge(Hue hue) { return Get(std::string("badge_") + NameOf(hue)); }
engine::SpritePtr IconSprite(Icon icon) { return Get(IconName(icon)); }
engine::SpritePtr Sparkle() { return Get("sparkle"); }
engine::SpritePtr Sunburst() { return Get("sunburst"); }
engine::SpritePtr Ribbon(Hue hue) { return Get(std::string("ribbon_") + NameOf(hue)); }
engine::SpritePtr Ball() { return Get("ball"); }
engine::SpritePtr Row() { return Get("row"); }

// Accepts 2 to 24 inclusive and checks before any name is made. With 12 sectors the key is
// "wheel_disc_12", which the catalogue lacks, so the disc is painted here directly instead of
// through `Get`.
engine::SpritePtr WheelDisc(int sectors) {
  if (sectors < 2 || sectors > 24)
    throw std::invalid_argument("a wheel disc needs 2 to 24 sectors, got " +
                                std::to_string(sectors));
  std::string name = WheelName(sectors);
  auto& drawn = Drawn();
  if (auto it = drawn.find(name); it != drawn.end()) return it->second;
  // Counts outside the catalogue are drawn on request all the same.
  auto draw = [sectors, name] { return DrawWheelDisc(sectors, name); };
  // The right side is evaluated before `drawn[name]` inserts anything, so a painter that throws
  // leaves no null sprite in the cache.
  return drawn[name] = Repaintable(draw(), draw);
}

engine::SpritePtr WheelPointer() { return Get("wheel_pointer"); }
engine::SpritePtr WheelBottle() { return Get("wheel_bottle"); }
engine::SpritePtr Emblem() { return Get("emblem"); }

// The catalogue holds pictures for themes 0 to 2. A further theme needs that loop extended too, or
// `Get` throws even though `IsTheme` accepts the number.
engine::SpritePtr ThemePicture(int theme) {
  if (!IsTheme(theme))
    throw std::invalid_argument("no theme picture for theme " + std::to_string(theme));
  return Get("theme_picture_" + std::to_string(theme));
}

engine::SpritePtr GameIcon(SiblingGame game) {
  return Get(game == SiblingGame::Plovane ? "game_plovane" : "game_drusset");
}

engine::SpritePtr SplashBackdrop() {
  // Not in the catalogue, being a full picture rather than a shape; kept
  // with the drawn ones until the start-up screen lets it go.
  auto& drawn = Drawn();
  if (auto it = drawn.find("splash_backdrop"); it != drawn.end()) return it->second;
  return drawn["splash_backdrop"] =
             Repaintable(DrawSplashBackdrop(), [] { return DrawSplashBackdrop(); });
}

// Drops only the cache's references: a caller still holding either picture keeps it. Asking again
// later paints a new copy, and erasing a name that was never drawn does nothing.
void ForgetStartupPictures() {
  Drawn().erase("splash_backdrop");
  Drawn().erase("emblem");
}

void ReleaseUnheldPixels() {
  std::lock_guard lock(DrawnMutex());
  // The binding is by reference on purpose; a copied pointer would raise the count to two and
  // nothing would be released. A count of one on the sprite means only the cache holds it, and one
  // on the bitmap means only that sprite does. The entry itself stays, so later lookups still
  // return the same sprite.
  for (auto& [name, sprite] : Drawn())
    if (sprite.use_count() == 1 && sprite->bitmap.use_count() == 1) sprite->bitmap->ReleasePixels();
}

}  // namespace content::sprites
