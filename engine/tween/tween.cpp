/*
 * Packs each tween request into a TweenDesc and hands it to whichever TweenSystem is current at
 * that moment; no tween state is kept here. Object tweens go through StartWith(), Value() fills
 * its own descriptor, and both end in Tween::Start(). With no system running, a start is logged
 * and returns the invalid id, cancelling does nothing, and queries answer false or 0.
 */
#include "engine/tween/tween.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/tween/tween_system.h"

namespace engine {

const char* TweenKindName(TweenKind kind) {
  switch (kind) {
    case TweenKind::MoveTo:
      return "MoveTo";
    case TweenKind::MoveFrom:
      return "MoveFrom";
    case TweenKind::ScaleTo:
      return "ScaleTo";
    case TweenKind::ScaleFrom:
      return "ScaleFrom";
    case TweenKind::RotateTo:
      return "RotateTo";
    case TweenKind::PunchScale:
      return "PunchScale";
    case TweenKind::Value:
      return "Value";
  }
  return "unknown";
}

uint8_t Axes::Mask() const {
  // Tests whether a component was given, not whether it is non-zero: {.x = 0} yields 1, and x with
  // z yields 1 | 4 = 5.
  return static_cast<uint8_t>((x ? kAxisX : 0) | (y ? kAxisY : 0) | (z ? kAxisZ : 0));
}

// A missing component and a given 0 look the same here; only Mask() tells them apart.
Vec3 Axes::Values() const { return {x.value_or(0), y.value_or(0), z.value_or(0)}; }

// A field added to TweenOptions must be copied here as well, or the helpers below would silently
// start tweens with the descriptor's default.
void TweenDesc::SetOptions(const TweenOptions& o) {
  time = o.time;
  delay = o.delay;
  ease = o.ease;
  loop = o.loop;
  isLocal = o.isLocal;
}

namespace {

TweenSystem* RunningSystem(TweenKind kind) {
  TweenSystem* s = TweenSystem::Current();
  if (!s) {
    Log::Write(std::string("Tween ") + TweenKindName(kind) +
               ": no TweenSystem is running; nothing started");
  }
  return s;
}

TweenId StartWith(TweenKind kind, ObjectRef target, const Axes& values,
                  const TweenOptions& options) {
  TweenDesc d;
  d.kind = kind;
  d.target = target;
  d.SetValues(values);
  d.SetOptions(options);
  return Tween::Start(std::move(d));
}

}  // namespace

TweenId Tween::Start(TweenDesc desc) {
  TweenSystem* s = RunningSystem(desc.kind);
  return s ? s->Start(std::move(desc)) : TweenId{};
}

TweenId Tween::MoveTo(ObjectRef target, Axes position, TweenOptions options) {
  return StartWith(TweenKind::MoveTo, target, position, options);
}

TweenId Tween::MoveFrom(ObjectRef target, Axes position, TweenOptions options) {
  return StartWith(TweenKind::MoveFrom, target, position, options);
}

TweenId Tween::ScaleTo(ObjectRef target, Axes scale, TweenOptions options) {
  return StartWith(TweenKind::ScaleTo, target, scale, options);
}

TweenId Tween::ScaleFrom(ObjectRef target, Axes scale, TweenOptions options) {
  return StartWith(TweenKind::ScaleFrom, target, scale, options);
}

TweenId Tween::RotateTo(ObjectRef target, Axes degrees, TweenOptions options) {
  return StartWith(TweenKind::RotateTo, target, degrees, options);
}

TweenId Tween::PunchScale(ObjectRef target, Axes amount, TweenOptions options) {
  return StartWith(TweenKind::PunchScale, target, amount, options);
}

TweenId Tween::Value(ObjectRef owner, float from, float to, std::function<void(float)> onUpdate,
                     TweenOptions options) {
  TweenDesc d;
  d.kind = TweenKind::Value;
  d.target = owner;
  d.from = from;
  d.to = to;
  d.onUpdate = std::move(onUpdate);
  d.SetOptions(options);
  return Start(std::move(d));
}

void Tween::Cancel(TweenId id) {
  if (TweenSystem* s = TweenSystem::Current()) s->Cancel(id);
}

void Tween::Cancel(ObjectRef target) {
  // The system ignores an id of generation 0, so Value tweens without an owner can't be stopped
  // this way; they need their TweenId or CancelAll().
  if (TweenSystem* s = TweenSystem::Current()) s->Cancel(target.Id());
}

void Tween::CancelAll() {
  if (TweenSystem* s = TweenSystem::Current()) s->CancelAll();
}

bool Tween::IsRunning(TweenId id) {
  TweenSystem* s = TweenSystem::Current();
  return s && s->IsRunning(id);
}

size_t Tween::RunningCount() {
  TweenSystem* s = TweenSystem::Current();
  // Tweens still waiting out their delay are counted too.
  return s ? s->RunningCount() : 0;
}

size_t Tween::RunningCount(ObjectRef target) {
  TweenSystem* s = TweenSystem::Current();
  return s ? s->RunningCount(target.Id()) : 0;
}

}  // namespace engine
