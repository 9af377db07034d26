/*
 * Works out each camera's field of view from the value stored in its lens, never from the camera's
 * current one, so fitting again every frame does not widen it further.
 */
#include "gameplay/view_fit.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/render/camera.h"

using namespace engine;

float ViewFit::FitFieldOfView(float fieldOfView, float aspect) {
  if (!(aspect > 0) || aspect >= kReferenceAspect) return fieldOfView;
  constexpr float kRadiansPerDegree = 3.14159265f / 180.0f;
  // The same half width of the picture, a unit ahead, at the new height.
  const float halfWidth = std::tan(fieldOfView * kRadiansPerDegree / 2) * kReferenceAspect;
  // From 60 degrees at aspect 1: halfWidth is about 1.026, which gives about 91.5 degrees.
  return 2 * std::atan(halfWidth / aspect) / kRadiansPerDegree;
}

void ViewFit::Fit() {
  const Vec2 size = RT().InputNow().screenSize;
  const float aspect = size.y > 0 ? size.x / size.y : kReferenceAspect;
  for (const Lens& lens : lenses)
    if (Camera* cam = lens.camera.Get())
      cam->fieldOfView = FitFieldOfView(lens.fieldOfView, aspect);
}
