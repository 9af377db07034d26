/*
 * Holds the arithmetic of aiming as functions without state of their own. PlanShot predicts a shot
 * by running DragPixels, DragPointer and Glide frame by frame, in the order press, drag, hold,
 * release.
 */
#include "gameplay/aim_model.h"

#include <cmath>

using engine::Vec2;
using engine::Vec3;

namespace aim {

Vec2 ClampAim(Vec2 a) {
  return {engine::Clamp(a.x, kMinX, kMaxX), engine::Clamp(a.y, kMinY, kMaxY)};
}

Vec3 ClampPointer(Vec3 p) {
  return {engine::Clamp(p.x, kMinX, kMaxX), engine::Clamp(p.y, kMinY, kMaxY), p.z};
}

Vec3 DragPointer(Vec3 pointer, Vec2 diffPixels) {
  // Dragging 100 pixels up gives a diff y of -100, which raises the pointer by 1 unit.
  return ClampPointer(pointer + Vec3{diffPixels.x, -diffPixels.y, 0} * kUnitsPerPixel);
}

Vec3 Glide(Vec3 marker, Vec3 pointer) { return marker + (pointer - marker) * kGlide; }

// With a step of 1/60 s this is 6000 / 60 / 3.3, about 30.3 m/s.
float LaunchSpeed(float step) { return kLaunchForce * step / kBallMass; }

float DrawStep(float frameTime) { return kDrawRate * frameTime; }

int DrawFrames(float frameTime) {
  // The same sum the pouch makes, so that rounding ends it on the same frame.
  float timer = 0;
  int frames = 0;
  // The cap ends the loop when a frame time of zero would never fill the timer.
  while (timer < 1.0f && frames < kMaxHoldFrames) {
    timer += DrawStep(frameTime);
    ++frames;
  }
  return frames;
}

Vec2 DragPixels(Vec2 start, Vec2 from, Vec2 to, int step) {
  Vec2 end{start.x + (to.x - from.x) * kPixelsPerUnit, start.y - (to.y - from.y) * kPixelsPerUnit};
  return start + (end - start) * (static_cast<float>(step) / kDragFrames);
}

Vec2 AimThrough(Vec3 point, Vec3 eye, float planeZ) {
  // The share of the way from eye to point at which the ray crosses the plane; the two must differ
  // in z.
  float t = (planeZ - eye.z) / (point.z - eye.z);
  Vec3 p = eye + (point - eye) * t;
  return ClampAim({p.x, p.y});
}

ShotPlan PlanShot(Vec3 marker, Vec2 aimPoint, float frameTime) {
  const Vec2 start{640, 360};  // any point does: only the drag's steps count
  const Vec2 from{marker.x, marker.y};
  const int drawFrames = DrawFrames(frameTime);
  Vec3 pointer = marker;
  int frame = 1;  // the press frame: the pointer starts on the marker
  Vec2 last = start;
  for (int i = 1; i <= kDragFrames; ++i, ++frame) {
    Vec2 px = DragPixels(start, from, aimPoint, i);
    pointer = DragPointer(pointer, px - last);
    last = px;
    marker = Glide(marker, pointer);
  }
  for (int held = 0; held < kMaxHoldFrames; ++held, ++frame) {
    // A gap of 1 unit shrinks by a tenth a frame and needs 66 frames to settle.
    if (engine::Length(marker - pointer) < kSettled && frame >= drawFrames) break;
    marker = Glide(marker, pointer);
  }
  return {frame + 1, marker};  // and the release frame
}

}  // namespace aim
