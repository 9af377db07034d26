// How a drag becomes a shot, in one place: the sling plays it, the shot
// command drags it the way a finger would, and the solver predicts it. A
// change here changes all three together, so a recorded solution can only
// break because the game really plays differently.
//
// The aim lives on the aim marker's plane in front of the sling ("aim
// space"): x and y in world units, clamped to the range below. The marker
// glides a tenth of the remaining way to the aim point each frame; the
// release casts a ray from the marker away from the camera and pushes the
// ball at the point just above what the ray meets.
#pragma once

#include "engine/core/math.h"

namespace aim {

// The aim point's range on the marker's plane; z is not clamped.
inline constexpr float kMinX = -2.5f;
inline constexpr float kMaxX = 2.5f;
inline constexpr float kMinY = -0.3f;
inline constexpr float kMaxY = 4.0f;
// One world unit of aim per 100 pixels of drag; screen y grows downwards.
inline constexpr float kUnitsPerPixel = 0.01f;
inline constexpr float kPixelsPerUnit = 1.0f / kUnitsPerPixel;
// The marker covers this share of the remaining way each frame (the game's
// step of 1/60 s, whatever the display draws).
inline constexpr float kGlide = 0.1f;

// The pouch: drawn back this far behind the sling's centre in 1/kDrawRate
// seconds, and back to the centre in 1/kReturnRate seconds when let go early.
inline constexpr float kPouchPull = 1.0f;
inline constexpr float kDrawRate = 3.0f;
inline constexpr float kReturnRate = 2.0f;

// The launch: the ray from the marker aims at this far above its hit point,
// or this far beyond the marker when it meets nothing; the push is a force
// over one physics step.
inline constexpr float kTargetLift = 0.55f;
inline constexpr float kNoHitReach = 15.0f;
inline constexpr float kLaunchForce = 6000.0f;
// Heavy enough that the push gives about 30 m/s: the ball then drops roughly
// the lift over the 8 to 12 m to the pieces.
inline constexpr float kBallMass = 3.3f;

// The drag the shot command makes (and the solver plans with): this many
// frames of pointer movement, then a hold until the marker is this close to
// the aim point and the pouch is drawn, never longer than kMaxHoldFrames.
inline constexpr int kDragFrames = 10;
inline constexpr float kSettled = 1e-3f;
inline constexpr int kMaxHoldFrames = 600;

engine::Vec2 ClampAim(engine::Vec2 aim);
// The pointer with x and y clamped to the range, z as it is.
engine::Vec3 ClampPointer(engine::Vec3 pointer);
// The sling's aim point after a frame in which the finger moved
// `diffPixels` (screen pixels, y down).
engine::Vec3 DragPointer(engine::Vec3 pointer, engine::Vec2 diffPixels);
// The marker one frame further on its way to the pointer.
engine::Vec3 Glide(engine::Vec3 marker, engine::Vec3 pointer);
// The ball's speed just after the push, for a physics step of `step` s.
float LaunchSpeed(float step);
// The pouch animation's progress per frame while drawing, and the frames the
// draw takes at a fixed frame time (counting the press frame).
float DrawStep(float frameTime);
int DrawFrames(float frameTime);

// Where the finger is on drag frame `step` (1 to kDragFrames) of a drag that
// starts at pixel `start` with the aim point at `from` and takes it to `to`.
engine::Vec2 DragPixels(engine::Vec2 start, engine::Vec2 from, engine::Vec2 to, int step);

// Where the aim point must be for the camera ray through the marker to pass
// through `point`, clamped to the range (the marker's plane is z = planeZ).
engine::Vec2 AimThrough(engine::Vec3 point, engine::Vec3 eye, float planeZ);

// A shot as the shot command plays it from a press with the marker at
// `marker` (the pointer starts there), at a fixed frame time: the frames
// from the press frame to the release frame, counting both, and where the
// marker stands when the ball leaves.
struct ShotPlan {
  int frames = 0;
  engine::Vec3 marker;
};
ShotPlan PlanShot(engine::Vec3 marker, engine::Vec2 aim, float frameTime);

}  // namespace aim
