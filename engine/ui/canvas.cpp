/*
 * Keeps the list of live canvases and the one window mapping they share. OnEnable and OnDisable
 * edit the list, InDrawOrder sorts a copy of it, and SetWindowSize replaces the mapping that
 * Mapping hands out by reference.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace engine {

namespace {

std::vector<Canvas*>& Live() {
  static std::vector<Canvas*> live;
  return live;
}

CanvasMapping& CurrentMapping() {
  // Starts at the reference resolution, so Mapping has an answer before the first SetWindowSize.
  static CanvasMapping mapping = CanvasMapping::For(CanvasMapping::kReferenceResolution);
  return mapping;
}

}  // namespace

void Canvas::SetWindowSize(Vec2 pixels) {
  if (pixels == CurrentMapping().window) return;
  CurrentMapping() = CanvasMapping::For(pixels);
}

const CanvasMapping& Canvas::Mapping() { return CurrentMapping(); }

std::vector<Canvas*> Canvas::InDrawOrder() {
  std::vector<Canvas*> out = Live();
  // Must be stable: A, B, C enabled with orders 1, 0, 1 come out as B, A, C.
  std::stable_sort(out.begin(), out.end(),
                   [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  return out;
}

Affine2 Canvas::WorldToCanvas() const {
  return Affine2::FromMat4(GetTransform().LocalToWorld()).Inverse();
}

void Canvas::OnEnable() {
  auto& live = Live();
  if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
}

void Canvas::OnDisable() {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void Canvas::Describe(FieldWriter& w) const { w.Field("sortOrder", sortOrder); }

}  // namespace engine
