/*
 * Each behaviour reads its settings once in Start, so changing speed, axis, time or distance
 * afterwards does not alter a motion already set up. Rotator's Start turns axis and speed into a
 * step that its Update applies; the tweened ones need no Update.
 */
#include "gameplay/carriers.h"

#include <string>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

using namespace engine;

void Rotator::Start() {
  switch (rotationAxis) {
    case Axis::X:
      rotation = {speed, 0, 0};
      break;
    case Axis::Y:
      rotation = {0, speed, 0};
      break;
    case Axis::Z:
      rotation = {0, 0, speed};
      break;
  }
}

void Rotator::Update() {
  Transform& t = GetTransform();
  if (islocal) {
    // The step is not scaled by frame time: 0.1 degrees a frame is 6 degrees a second at 60 frames
    // and 12 at 120.
    t.SetLocalEulerAngles(t.LocalEulerAngles() + rotation);
  } else {
    t.SetRotation(t.Rotation() * Quat::Euler(rotation));
  }
}

void Rotator::Describe(FieldWriter& w) const {
  w.Field("rotationAxis", CarrierAxisName(rotationAxis));
  w.Field("speed", speed);
  w.Field("rotation", rotation);
  w.Field("islocal", islocal);
}

void Pendulum::Start() {
  Transform& t = GetTransform();
  Vec3 e = t.LocalEulerAngles();
  // Starting at one extreme makes the ping-pong swing even, from 10 to -10 by default.
  t.SetLocalEulerAngles({e.x, e.y, movedist});
  Tween::RotateTo(GetObject(), {.z = -movedist},
                  {.time = dtime, .ease = Ease::InOutSine, .loop = LoopMode::PingPong});
}

void Pendulum::Describe(FieldWriter& w) const {
  w.Field("dtime", dtime);
  w.Field("movedist", movedist);
}

void Mover::Start() {
  // The child moves, not this object, whose own position is the far end of the slide.
  Object* child = GetObject()->GetChild(0);
  if (!child) return;
  Tween::MoveTo(
      child, GetTransform().Position(),
      {.time = time, .ease = Ease::InOutSine, .loop = LoopMode::PingPong, .isLocal = false});
}

void Mover::Describe(FieldWriter& w) const { w.Field("time", time); }

void Jumper::Start() {
  Tween::MoveTo(GetObject(), {.y = GetTransform().Position().y + maxdist},
                {.time = time, .ease = Ease::OutSine, .loop = LoopMode::PingPong});
}

void Jumper::Describe(FieldWriter& w) const {
  w.Field("time", time);
  w.Field("maxdist", maxdist);
}

void Test::Update() {
  // Counting from 0 this writes ten numbers, from 50 at t = 0 to -4 at t = 9.
  if (t > 9) return;
  Log::Write(std::to_string(t * (t - 15) + 50));
  ++t;
}

void Test::Describe(FieldWriter& w) const { w.Field("t", t); }
