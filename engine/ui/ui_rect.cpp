/*
 * Resolves anchors against the parent rectangle and keeps the object's Transform in step. Sizes
 * are computed on demand: Size asks ParentRectOf, which asks the parent's LocalRect, and so on up
 * to the Canvas. Positions are stored in the Transform, with offset_ remembering the anchor place
 * they were last based on. EnsurePlaced therefore has to run before offset_ is read.
 */
#include "engine/ui/ui_rect.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// All four corners are needed: rotation can make any of them the extreme, and the y flip turns the
// local bottom into the larger window y.
Rect2 BoundsInWindow(const UIRect& r) {
  const CanvasMapping& map = Canvas::Mapping();
  Affine2 m = r.ToCanvas();
  Rect2 local = r.LocalRect();
  Vec2 corners[4] = {local.min, {local.max.x, local.min.y}, local.max, {local.min.x, local.max.y}};
  Rect2 out{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (Vec2 c : corners) {
    Vec2 w = map.ToWindow(m.Apply(c));
    out.min = {std::min(out.min.x, w.x), std::min(out.min.y, w.y)};
    out.max = {std::max(out.max.x, w.x), std::max(out.max.y, w.y)};
  }
  return out;
}

}  // namespace

Rect2 ParentRectOf(const Object* o) {
  Object* parent = o ? o->Parent() : nullptr;
  if (!parent) return {};
  // Tested before UIRect, so an object with both gives its children the whole canvas.
  if (parent->GetComponent<Canvas>()) {
    Vec2 half = Canvas::Mapping().canvasSize * 0.5f;
    return {{-half.x, -half.y}, half};
  }
  if (const UIRect* r = parent->GetComponent<UIRect>()) return r->LocalRect();
  return {};
}

// Stretch(10, 0, 30, 0) gives width -40 and x = -10: in a parent 200 wide the rect is 160 wide,
// centred 10 left of the middle, covering 10 to 170.
UIRect::Layout UIRect::Stretch(float left, float bottom, float right, float top) {
  return {.anchorMin = {0, 0},
          .anchorMax = {1, 1},
          .pivot = {0.5f, 0.5f},
          .position = {(left - right) * 0.5f, (bottom - top) * 0.5f},
          .size = {-(left + right), -(bottom + top)}};
}

UIRect::UIRect(const Layout& l)
    : anchorMin(l.anchorMin),
      anchorMax(l.anchorMax),
      pivot(l.pivot),
      sizeDelta(l.size),
      pending_(l.position) {}

void UIRect::Set(const Layout& l) {
  anchorMin = l.anchorMin;
  anchorMax = l.anchorMax;
  pivot = l.pivot;
  sizeDelta = l.size;
  SetAnchoredPosition(l.position);
}

Vec2 UIRect::Size() const {
  Vec2 parent = ParentRectOf(GetObject()).Size();
  return Mul(anchorMax - anchorMin, parent) + sizeDelta;
}

Rect2 UIRect::LocalRect() const {
  Vec2 size = Size();
  Vec2 min = Mul(pivot, size) * -1;
  return {min, min + size};
}

// With a parent from -100 to 100, anchors 0 and 1 and pivot 0.25, x is -100 + 200 * 0.25 = -50.
Vec2 UIRect::AnchorOffset() const {
  Rect2 parent = ParentRectOf(GetObject());
  Vec2 size = parent.Size();
  Vec2 lo = parent.min + Mul(anchorMin, size);
  Vec2 hi = parent.min + Mul(anchorMax, size);
  return lo + Mul(hi - lo, pivot);
}

void UIRect::Awake() { EnsurePlaced(); }

// Const queries can trigger the first placement, hence the mutable fields and the cast. Afterwards
// pending_ is empty and placed_ set, so further calls do nothing.
void UIRect::EnsurePlaced() const {
  if (pending_) {
    Vec2 p = *pending_;
    const_cast<UIRect*>(this)->SetAnchoredPosition(p);
  } else if (!placed_) {
    // Adopted as it stands: the transform says where the pivot is.
    offset_ = AnchorOffset();
    placed_ = true;
  }
}

Vec2 UIRect::AnchoredPosition() const {
  EnsurePlaced();
  Vec3 local = GetTransform().LocalPosition();
  // Uses the remembered offset, so the answer stays right between a parent's resize and
  // FollowParent.
  return Vec2{local.x, local.y} - offset_;
}

void UIRect::SetAnchoredPosition(Vec2 p) {
  // Otherwise a later EnsurePlaced would put the constructor's position back over this one.
  pending_.reset();
  offset_ = AnchorOffset();
  placed_ = true;
  Vec3 local = GetTransform().LocalPosition();
  GetTransform().SetLocalPosition({p.x + offset_.x, p.y + offset_.y, local.z});
}

// Shifts by the difference only, so movement written straight to the transform survives. If the
// offset goes from 100 to 150, a local x of 90 becomes 140 and the anchored x stays -10.
void UIRect::FollowParent() {
  EnsurePlaced();
  Vec2 now = AnchorOffset();
  if (now == offset_) return;
  Vec3 local = GetTransform().LocalPosition();
  GetTransform().SetLocalPosition(
      {local.x + now.x - offset_.x, local.y + now.y - offset_.y, local.z});
  offset_ = now;
}

void UIRect::PlaceAll(Object* root) {
  if (!root) return;
  for (UIRect* r : root->GetComponentsInChildren<UIRect>(true)) r->EnsurePlaced();
}

Canvas* UIRect::GetCanvas() const {
  for (Object* o = GetObject()->Parent(); o; o = o->Parent())
    if (Canvas* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

Affine2 UIRect::ToCanvas() const {
  EnsurePlaced();
  Affine2 world = Affine2::FromMat4(GetTransform().LocalToWorld());
  const Canvas* canvas = GetCanvas();
  // With no canvas above, the result stays in world space.
  return canvas ? canvas->WorldToCanvas() * world : world;
}

Rect2 UIRect::RectInWindow() const { return BoundsInWindow(*this); }

Rect2 UIRect::RectInReference() const {
  Rect2 w = BoundsInWindow(*this);
  float k = 1 / Canvas::Mapping().scale;
  return {w.min * k, w.max * k};
}

void UIRect::Describe(FieldWriter& w) const {
  w.Field("anchorMin", anchorMin);
  w.Field("anchorMax", anchorMax);
  w.Field("pivot", pivot);
  w.Field("anchoredPosition", AnchoredPosition());
  w.Field("sizeDelta", sizeDelta);
}

}  // namespace engine
