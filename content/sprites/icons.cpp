// The pictograms that sit on round buttons: white shapes on a 128 x 128
// square, kept inside its middle 96 pixels so they read at a glance.
#include <cmath>

#include "content/sprites/sprite_paint.h"

namespace content::sprites {

namespace {

// The y axis points down, so the cosine is subtracted: 0 degrees gives (c.x, c.y - r), straight
// up, and 90 gives (c.x + r, c.y), to the right.
Vec2 OnCircle(Vec2 c, float r, float degreesClockwiseFromTop) {
  float a = degreesClockwiseFromTop * engine::kDeg2Rad;
  return {c.x + std::sin(a) * r, c.y - std::cos(a) * r};
}

Shape Speaker() {
  Shape box = Shape::RoundedRect({22, 50}, {42, 78}, 4);
  Shape cone = Shape::Polygon({{38, 50}, {62, 30}, {62, 98}, {38, 78}}).Grown(2);
  return box.Union(cone);
}

Shape Arc(Vec2 c, float inner, float outer, float from, float to) {
  // The sector reaches 2 pixels past the ring so that only its straight sides cut; the outer edge
  // stays the ring's own.
  Shape band = Shape::Ring(c, inner, outer).Intersect(Shape::Sector(c, outer + 2, from, to));
  // Round ends, as a marker would draw them.
  float mid = (inner + outer) * 0.5f, half = (outer - inner) * 0.5f;
  // The caps sit on the stroke's middle line and reach past both angles by half the stroke: for
  // radii 27 and 39, a circle of radius 6 at distance 33.
  return band.Union(Shape::Circle(OnCircle(c, mid, from), half))
      .Union(Shape::Circle(OnCircle(c, mid, to), half));
}

Shape Glyph(Icon icon) {
  switch (icon) {
    case Icon::Home: {
      Shape roof = Shape::Polygon({{64, 22}, {106, 60}, {22, 60}}).Grown(4);
      Shape body = Shape::RoundedRect({32, 54}, {96, 106}, 6);
      Shape chimney = Shape::RoundedRect({80, 28}, {94, 52}, 2);
      Shape door = Shape::RoundedRect({55, 76}, {73, 107}, 4);
      // The door is cut last, and ends at 107 where the body ends at 106, so no sliver is left
      // under the opening.
      return roof.Union(body).Union(chimney).Minus(door);
    }
    case Icon::Retry: {
      Vec2 c{64, 66};
      float end = 340;
      Shape arc = Arc(c, 27, 39, 70, end);
      // 33 is the middle of the arc's radii 27 and 39, which centres the head on the stroke;
      // change them together.
      Vec2 at = OnCircle(c, 33, end);
      float a = end * engine::kDeg2Rad;
      // The tangent is the clockwise direction of travel at the arc's end. At 340 degrees the end
      // is near (52.7, 35.0) and the head's tip, 22 further on, near (73.4, 27.5).
      Vec2 radial{std::sin(a), -std::cos(a)}, tangent{std::cos(a), std::sin(a)};
      Shape head = Shape::Polygon({at + radial * 19, at + tangent * 22, at - radial * 19}).Grown(2);
      return arc.Union(head);
    }
    case Icon::Next:
      return Shape::Polygon({{50, 36}, {92, 64}, {50, 92}}).Grown(9);
    case Icon::SoundOn:
      return Speaker().Union(Arc({62, 64}, 20, 28, 50, 130)).Union(Arc({62, 64}, 36, 44, 45, 135));
    case Icon::SoundOff:
      return Speaker()
          .Union(Shape::Capsule({78, 48}, {106, 80}, 6))
          .Union(Shape::Capsule({106, 48}, {78, 80}, 6));
    case Icon::Share: {
      Vec2 a{88, 34}, b{40, 64}, c{88, 94};
      return Shape::Circle(a, 14)
          .Union(Shape::Circle(b, 14))
          .Union(Shape::Circle(c, 14))
          .Union(Shape::Capsule(a, b, 5))
          .Union(Shape::Capsule(b, c, 5));
    }
    case Icon::Rate:
      return Shape::Star({64, 68}, 50, 22, 5, 7);
    case Icon::Video: {
      Shape body = Shape::RoundedRect({16, 38}, {86, 92}, 12);
      Shape lens = Shape::Polygon({{84, 58}, {110, 42}, {110, 88}, {84, 72}}).Grown(3);
      Shape play = Shape::Polygon({{42, 52}, {64, 65}, {42, 78}}).Grown(1.5f);
      return body.Union(lens).Minus(play);
    }
    case Icon::Close:
      return Shape::Capsule({38, 38}, {90, 90}, 11).Union(Shape::Capsule({90, 38}, {38, 90}, 11));
    case Icon::Back: {
      Shape head = Shape::Polygon({{22, 64}, {58, 32}, {58, 96}}).Grown(5);
      return head.Union(Shape::Capsule({52, 64}, {104, 64}, 12));
    }
    case Icon::Shop: {
      Shape bag = Shape::RoundedRect({26, 48}, {102, 108}, 10);
      Shape handle = Arc({64, 50}, 15, 23, -88, 88);
      Shape holes = Shape::Circle({46, 62}, 5).Union(Shape::Circle({82, 62}, 5));
      // The handle loses what lies inside the bag, so it can't fill the holes again; the half
      // pixel of overlap avoids a seam where they meet.
      return bag.Minus(holes).Union(handle.Minus(bag.Grown(-0.5f)));
    }
    case Icon::Wheel: {
      Vec2 c{64, 64};
      Shape wheel = Shape::Ring(c, 34, 46).Union(Shape::Circle(c, 12));
      // Spokes end at radius 38 with caps of 5, reaching 43: into the rim, which starts at 34, but
      // not past its outer 46.
      for (int i = 0; i < 6; ++i)
        wheel = wheel.Union(Shape::Capsule(c, OnCircle(c, 38, i * 60.0f), 5));
      return wheel;
    }
  }
  // Reached only by a value that no case names: a tiny dot is still a valid shape to return.
  return Shape::Circle({64, 64}, 1);
}

}  // namespace

engine::SpritePtr DrawIcon(Icon icon, std::string name) {
  Painter p(128, 128);
  DrawPictogram(p, Glyph(icon));
  return Finish(p, std::move(name));
}

}  // namespace content::sprites
