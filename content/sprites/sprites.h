// The game's interface sprites, drawn by our own code the first time they
// are asked for and shared after that. Everything is deterministic: the
// same pixels on every machine and every run.
//
// Panels, buttons and bars are 9-sliced and drawn at twice the reference
// size (pixelsPerUnit 2), so they stretch to any rectangle and stay sharp on
// big windows. Buttons come in pairs: the face at rest over its shadow, and
// the face pressed down onto it (set it as the Button's pressedSprite).
// Icons are white on transparent, to sit on a coloured button.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/sprite.h"

namespace content::sprites {

enum class Hue { Green, Blue, Orange, Red, Purple, Yellow, Grey };
enum class PanelStyle { Cream, Sky, Night, Strip };
enum class Icon {
  Home,
  Retry,
  Next,
  SoundOn,
  SoundOff,
  Share,
  Rate,
  Video,
  Close,
  Back,
  Shop,
  Wheel,
};

// A 9-sliced rounded button, at rest or pressed.
engine::SpritePtr Button(Hue hue, bool pressed = false);
// A round button for an icon; not sliced, keep it square.
engine::SpritePtr RoundButton(Hue hue, bool pressed = false);
// A 9-sliced rounded panel with an outline and a short drop shadow.
engine::SpritePtr Panel(PanelStyle style);
// A progress bar: the sunken track and its 9-sliced fill (fill it
// horizontally).
engine::SpritePtr BarTrack();
engine::SpritePtr BarFill(Hue hue = Hue::Yellow);

engine::SpritePtr Star(bool earned);
engine::SpritePtr Coin();
engine::SpritePtr Lock();       // a padlock on its own
engine::SpritePtr LockBadge();  // a padlock on a dark round badge: "locked" at a glance
engine::SpritePtr Badge(Hue hue);
engine::SpritePtr IconSprite(Icon icon);
// The end screens': a four-pointed glint (a star burst's particle), a
// round sunburst of soft rays (behind the stars), a 9-sliced ribbon banner
// for a title, the sling's ball, a 9-sliced sunken well for a figure (light
// grey: tint it with the Image's colour).
engine::SpritePtr Sparkle();
engine::SpritePtr Sunburst();
engine::SpritePtr Ribbon(Hue hue);
engine::SpritePtr Ball();
engine::SpritePtr Row();

// The lucky wheel: a disc of coloured sectors, the first one starting at the
// disc's +x axis (three o'clock) and running counter-clockwise, as the
// wheel's angles are measured; and its pointer, a needle pointing up from a
// hub whose centre is at kWheelPointerPivot of the sprite (set the rect's
// pivot there so it turns about the hub).
engine::SpritePtr WheelDisc(int sectors = 6);
engine::SpritePtr WheelPointer();
inline constexpr engine::Vec2 kWheelPointerPivot{0.5f, 0.25f};
// The wheel's other pointer: a glass bottle lying on the board, neck up, to
// spin about its belly at kWheelBottlePivot; the mouth of its neck is at
// kWheelBottleTip (fractions of the sprite, y up as rects have them). Keep
// the rect at the sprite's proportions (kWheelBottleAspect, width over height).
engine::SpritePtr WheelBottle();
inline constexpr engine::Vec2 kWheelBottlePivot{0.5f, 0.375f};
inline constexpr engine::Vec2 kWheelBottleTip{0.5f, 0.965f};
inline constexpr float kWheelBottleAspect = 128.0f / 400.0f;

// The menus: a painted view of a theme's scenery for its tile (themes 0 to
// 2; keep the rect 3:2), and the app icons of the maker's sibling games.
engine::SpritePtr ThemePicture(int theme);
enum class SiblingGame { Plovane, Drusset };
engine::SpritePtr GameIcon(SiblingGame game);

// The game's emblem: the sling with its ball beside a glass bottle.
engine::SpritePtr Emblem();
// The same emblem painted afresh at `size` pixels square: the program's icon,
// for the window and the desktop's menus.
engine::BitmapPtr EmblemIcon(int size);
// The start-up screen's backdrop, a noon sky over hills; opaque all over, so
// it stretches to any window (not in the catalogue of shapes below).
engine::SpritePtr SplashBackdrop();
// The start-up screen shows these two once: when it goes, they need not stay
// (about 1.5 MB with their textures). Asked for again, they are drawn again.
void ForgetStartupPictures();
// Drawn sprites that nothing but this library holds, and that no renderer
// has taken yet, let their pixels go; each is painted again, the same, when
// something needs it. For pictures painted ahead of a screen that is not
// coming yet: a level opened before the menu.
void ReleaseUnheldPixels();

// By name ("star", "coin", "button_green", "button_green_pressed",
// "panel_cream", "icon_home", "wheel_disc", ...). Throws
// std::invalid_argument naming the sprite when there is none of that name.
engine::SpritePtr Get(const std::string& name);
// Every name Get() knows, in a fixed order.
std::vector<std::string> Names();

}  // namespace content::sprites
