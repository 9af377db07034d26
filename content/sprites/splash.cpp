// The start-up screen's pictures: the backdrop (a noon sky over rolling
// hills, the first theme's palette) and the game's emblem (a wooden sling
// with its ball, beside a green glass bottle).
#include "content/sprites/sprite_paint.h"

namespace content::sprites {

namespace {

// The backdrop is stretched over the whole window: smooth gradients and
// soft shapes scale well, so a small bitmap serves (and uploads quickly on
// the first frame).
constexpr int kBackdropWidth = 480, kBackdropHeight = 270;

}  // namespace

engine::SpritePtr DrawSplashBackdrop() {
  const float w = kBackdropWidth, h = kBackdropHeight;
  Painter p(kBackdropWidth, kBackdropHeight);
  Shape all = Shape::RoundedRect({-2, -2}, {w + 2, h + 2}, 0);
  p.Fill(all, Paint::Vertical(0, Hex(0x4FA8E8), h * 0.72f, Hex(0xCDEBF7)));
  p.Fill(all,
         Paint::Radial({w * 0.78f, h * 0.2f}, h * 0.55f, Hex(0xFFF6D0, 0.65f), Hex(0xFFF6D0, 0)));
  p.Fill(Cloud({w * 0.12f, h * 0.22f}, 1.3f), Color{1, 1, 1, 0.85f}, 3);
  p.Fill(Cloud({w * 0.55f, h * 0.14f}, 0.9f), Color{1, 1, 1, 0.7f}, 3);
  p.Fill(Cloud({w * 0.84f, h * 0.36f}, 0.7f), Color{1, 1, 1, 0.6f}, 2.5f);
  // Three bands of hills, lighter and bluer with distance.
  p.Fill(Hill(w * 0.2f, h * 0.58f, w * 0.45f, h * 1.2f)
             .Union(Hill(w * 0.85f, h * 0.55f, w * 0.4f, h * 1.2f)),
         Paint::Vertical(h * 0.55f, Hex(0x9CCB8E), h, Hex(0x86BA7A)), 2);
  p.Fill(Hill(w * 0.55f, h * 0.66f, w * 0.55f, h * 1.3f),
         Paint::Vertical(h * 0.66f, Hex(0x73B35A), h, Hex(0x5B9A45)), 1.5f);
  p.Fill(Hill(w * 0.05f, h * 0.78f, w * 0.4f, h * 1.25f)
             .Union(Hill(w * 0.95f, h * 0.8f, w * 0.35f, h * 1.25f)),
         Paint::Vertical(h * 0.78f, Hex(0x5E9F43), h, Hex(0x467F31)), 1.5f);
  return Finish(p, "splash_backdrop");
}

namespace {

// Drawn on a 256-unit square, whatever the painter's size.
constexpr float kEmblemUnits = 256;

void PaintEmblem(Painter& p) {
  const Color shadow{0.05f, 0.05f, 0.15f, 0.3f};
  const Color woodOutline = Hex(0x5A2E12);

  // The bottle, standing behind the sling on the right.
  Shape bottle = Shape::RoundedRect({150, 96}, {214, 226}, 22)
                     .Union(Shape::RoundedRect({170, 46}, {194, 104}, 8))
                     .Union(Shape::RoundedRect({166, 38}, {198, 52}, 5));
  p.Fill(bottle.Moved({0, 6}), shadow, 4);
  p.Fill(bottle, Hex(0x1F6B3A));
  Shape glass = bottle.Grown(-5);
  p.Fill(glass, Paint::Vertical(40, Hex(0x7FE39A), 226, Hex(0x2E9B55)));
  p.Fill(glass.Intersect(Shape::RoundedRect({158, 60}, {172, 210}, 7)), Color{1, 1, 1, 0.55f}, 2);
  p.Fill(Shape::Circle({200, 118}, 4), Color{1, 1, 1, 0.8f}, 1);

  // The fork: a thick Y of wood with a darker outline.
  Shape fork = Shape::Capsule({104, 236}, {104, 150}, 15)
                   .Union(Shape::Capsule({104, 158}, {58, 70}, 13))
                   .Union(Shape::Capsule({104, 158}, {150, 70}, 13));
  p.Fill(fork.Moved({0, 6}), shadow, 4);
  p.Fill(fork, woodOutline);
  Shape wood = fork.Grown(-5);
  p.Fill(wood, Paint::Vertical(60, Hex(0xE0A060), 236, Hex(0xA86430)));
  p.Fill(wood.Intersect(Shape::Capsule({94, 230}, {52, 76}, 4)), Color{1, 1, 1, 0.3f}, 2);
  // A leather grip round the stem.
  p.Fill(Shape::RoundedRect({86, 184}, {122, 214}, 6), Hex(0x3C2414));
  p.Fill(Shape::RoundedRect({90, 188}, {118, 210}, 4), Hex(0x7A4A2A));

  // The band, pulled back to the pouch with the ball in it.
  const Color band = Hex(0x3A2A22);
  p.Fill(Shape::Capsule({58, 74}, {100, 128}, 4), band);
  p.Fill(Shape::Capsule({150, 74}, {108, 128}, 4), band);
  Vec2 ball{104, 122};
  p.Fill(Shape::Circle(ball, 22), Hex(0x2A2E3A));
  p.Fill(Shape::Circle(ball, 18),
         Paint::Radial(ball + Vec2{-6, -7}, 24, Hex(0xC9D2E0), Hex(0x5C6678)));
  p.Fill(Shape::Circle(ball + Vec2{-7, -8}, 5), Color{1, 1, 1, 0.85f}, 1.5f);
  p.Fill(Shape::RoundedRect({86, 134}, {122, 146}, 6), Hex(0x6B4226));
}

}  // namespace

engine::SpritePtr DrawEmblem(std::string name) {
  Painter p(static_cast<int>(kEmblemUnits), static_cast<int>(kEmblemUnits));
  PaintEmblem(p);
  return Finish(p, std::move(name));
}

engine::BitmapPtr EmblemIcon(int size) {
  Painter p(size, size, static_cast<float>(size) / kEmblemUnits);
  PaintEmblem(p);
  return p.ToBitmap();
}

}  // namespace content::sprites
