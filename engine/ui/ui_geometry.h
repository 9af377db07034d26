// The spaces of the interface and the quads it hands the renderer.
//
// Canvas space: reference pixels, origin at the centre of the canvas, y up
// (the space UI transforms live in, so a world angle "from x towards y"
// reads as on a drawing). Window pixels and reference pixels both have
// their origin top left with y down; reference pixels are window pixels
// divided by the canvas scale.
#pragma once

#include "engine/render/ui_draw_list.h"
#include "engine/ui/sprite.h"

namespace engine {

struct Rect2 {
  Vec2 min, max;
  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  constexpr bool operator==(const Rect2&) const = default;
};

// x' = a x + b y + tx,  y' = c x + d y + ty
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  Affine2 Inverse() const;
  // The x-y part of a transform matrix (rotation about z, scale, position).
  static Affine2 FromMat4(const Mat4& m);
  static Affine2 Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
};
Affine2 operator*(const Affine2& l, const Affine2& r);

// How the reference resolution meets a window: the canvas keeps all of the
// 1280 x 720 design on screen (the smaller of the two ratios scales it) and
// grows along the other axis, so anchored edges follow the window's edges.
struct CanvasMapping {
  static constexpr Vec2 kReferenceResolution{1280, 720};
  Vec2 window = kReferenceResolution;
  float scale = 1;
  Vec2 canvasSize = kReferenceResolution;  // reference pixels

  static CanvasMapping For(Vec2 windowSize);
  Vec2 ToWindow(Vec2 canvasPoint) const;
  Vec2 ToCanvas(Vec2 windowPoint) const;
  Vec2 ToReference(Vec2 canvasPoint) const { return ToWindow(canvasPoint) * (1 / scale); }
  Vec2 ReferenceToCanvas(Vec2 reference) const { return ToCanvas(reference * scale); }
};

// One textured rectangle in a local space (y up): uvMin belongs to the
// top-left corner (min.x, max.y), uvMax to the bottom-right one.
struct LocalQuad {
  const Bitmap* bitmap = nullptr;
  Rect2 local;
  Vec2 uvMin{0, 0}, uvMax{1, 1};
  Color color;
};

// Cuts a quad to a local rectangle, uvs along; false when nothing is left.
bool ClipQuad(LocalQuad& q, const Rect2& clip);

// Appends a local quad placed by `toCanvas`. Quads with no area or no
// alpha are left out.
void EmitQuad(UiDrawList& list, const CanvasMapping& map, const Affine2& toCanvas, LocalQuad q);

// A sprite over a local rectangle: nine quads when it has borders (corners
// keep their size, shrunk only when the rectangle is smaller than them),
// else one. `bitmap` is what to draw, the sprite's own or a derived copy.
void EmitSprite(UiDrawList& list, const CanvasMapping& map, const Affine2& toCanvas,
                const Sprite& sprite, const Bitmap* bitmap, Rect2 local, Color color,
                const Rect2* clip = nullptr);

}  // namespace engine
