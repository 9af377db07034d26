// The rectangle of an interface object, laid out against its parent's
// rectangle as the common engines' rect transforms do. All values are in
// reference pixels with y up:
//   - anchorMin / anchorMax: corners of the anchor box, as fractions of the
//     parent's rectangle ((0, 0) bottom left, (1, 1) top right);
//   - sizeDelta: the size beyond the anchor box (the whole size when both
//     anchors are equal);
//   - pivot: the point of the rectangle, as a fraction of it, that its
//     position, rotation and scale are about;
//   - anchoredPosition: the pivot's offset from its place in the anchor box.
//
// The object's Transform holds the pivot's position in the parent's space
// (canvas space for the canvas's children), plus rotation and scale, so
// tweens and world positions work on interface objects as on any other.
// When the parent's size changes (another window, a resized parent) the
// anchored position is kept and the transform follows; the UI system does
// that every frame.
//
// The parent rectangle is the parent object's UIRect, or the whole canvas
// when the parent carries the Canvas; under any other parent it is an empty
// rectangle at the parent's origin.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

class Canvas;

class UIRect : public Component {
 public:
  // Everything at once, for scene builders:
  //   obj->AddComponent<UIRect>(UIRect::Layout{.anchorMin = {0, 1}, .anchorMax = {0, 1},
  //                                            .pivot = {0, 1}, .position = {20, -20},
  //                                            .size = {300, 80}});
  struct Layout {
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vec2 position{0, 0};  // anchoredPosition
    Vec2 size{100, 100};  // sizeDelta
  };
  // Stretched over the whole parent, with insets (left, bottom, right, top).
  static Layout Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  UIRect() = default;
  // The layout's position is applied when the component wakes (at once
  // outside a build, when the build ends inside one), or before that as soon
  // as the rect is asked about.
  explicit UIRect(const Layout& layout);
  const char* ClassName() const override { return "UIRect"; }
  void Awake() override;

  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);
  void Set(const Layout& layout);

  Vec2 Size() const;
  // In the object's own space: origin at the pivot, y up, before its
  // rotation and scale.
  Rect2 LocalRect() const;
  // From the object's own space to its canvas's space, rotation and scale
  // of every parent included.
  Affine2 ToCanvas() const;
  // The bounds of the drawn rectangle, origin top left, y down.
  Rect2 RectInReference() const;
  Rect2 RectInWindow() const;
  Canvas* GetCanvas() const;

  // Moves the transform so the anchored position stays the same after the
  // parent's size changed. Called by the UI system every frame.
  void FollowParent();
  // Places every rect under `root`, inactive ones too, parents first. A
  // rect under a hidden parent wakes only when it is shown, after the
  // behaviours above it: a page whose set-up tweens its children must have
  // them placed before that.
  static void PlaceAll(Object* root);

  void Describe(FieldWriter& w) const override;

 private:
  Vec2 AnchorOffset() const;  // the pivot's place for anchoredPosition (0, 0)
  void EnsurePlaced() const;

  mutable std::optional<Vec2> pending_;  // anchored position from the constructor
  mutable bool placed_ = false;
  mutable Vec2 offset_{};  // AnchorOffset() when the transform was last placed
};

// The parent rectangle of an object, in the parent's own space.
Rect2 ParentRectOf(const Object* o);

}  // namespace engine
