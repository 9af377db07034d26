#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime_host.h"

namespace engine {

namespace {

TweenSystem* g_current = nullptr;

bool IsFromKind(TweenKind k) { return k == TweenKind::MoveFrom || k == TweenKind::ScaleFrom; }

Vec3 Merge(Vec3 base, Vec3 values, uint8_t mask) {
  if (mask & kAxisX) base.x = values.x;
  if (mask & kAxisY) base.y = values.y;
  if (mask & kAxisZ) base.z = values.z;
  return base;
}

// A parentless object's world angles are its local ones; reading those keeps
// the angles as written (-10 stays -10 rather than reading back as 350).
bool UsesLocalAngles(const Object* o, bool isLocal) { return isLocal || !o->Parent(); }

Vec3 ReadProperty(TweenKind kind, const Object* o, bool isLocal) {
  const Transform& tr = o->GetTransform();
  switch (kind) {
    case TweenKind::MoveTo:
    case TweenKind::MoveFrom:
      return isLocal ? tr.LocalPosition() : tr.Position();
    case TweenKind::RotateTo:
      return UsesLocalAngles(o, isLocal) ? tr.LocalEulerAngles() : tr.EulerAngles();
    case TweenKind::ScaleTo:
    case TweenKind::ScaleFrom:
    case TweenKind::PunchScale:
      return tr.LocalScale();
    case TweenKind::Value:
      break;
  }
  return {};
}

// Writes the named components only: the others keep what they have now,
// which may be another tween's work.
void WriteProperty(TweenKind kind, Object* o, bool isLocal, Vec3 v, uint8_t mask) {
  if (mask != kAxisAll) v = Merge(ReadProperty(kind, o, isLocal), v, mask);
  Transform& tr = o->GetTransform();
  switch (kind) {
    case TweenKind::MoveTo:
    case TweenKind::MoveFrom:
      if (isLocal) {
        tr.SetLocalPosition(v);
      } else {
        tr.SetPosition(v);
      }
      break;
    case TweenKind::RotateTo:
      if (UsesLocalAngles(o, isLocal)) {
        tr.SetLocalEulerAngles(v);
      } else {
        tr.SetEulerAngles(v);
      }
      break;
    case TweenKind::ScaleTo:
    case TweenKind::ScaleFrom:
    case TweenKind::PunchScale:
      tr.SetLocalScale(v);
      break;
    case TweenKind::Value:
      break;
  }
}

float SaneSeconds(float seconds, const char* what, TweenKind kind, const Object* o) {
  if (seconds >= 0 && std::isfinite(seconds)) return seconds;
  Log::Write(std::string("Tween ") + TweenKindName(kind) + " on '" + (o ? o->Path() : "") +
             "': " + what + " " + std::to_string(seconds) + " is not a duration; using 0");
  return 0;
}

}  // namespace

TweenSystem* TweenSystem::Current() { return g_current; }

TweenSystem::TweenSystem(RuntimeHost& runtime) : runtime_(&runtime) {
  runtime_->AddSystem(this);
  g_current = this;
}

TweenSystem::~TweenSystem() {
  // A runtime that is already gone no longer holds us.
  if (Runtime::Current() == runtime_) runtime_->RemoveSystem(this);
  if (g_current == this) g_current = nullptr;
}

TweenId TweenSystem::Start(TweenDesc desc) {
  Object* o = nullptr;
  bool owned = desc.target.Id().generation != 0;
  if (owned) {
    o = runtime_->Resolve(desc.target.Id());
    // Gone or hidden: the game starts these freely, and they do nothing.
    if (!o || !o->ActiveInHierarchy()) return {};
  } else if (desc.kind != TweenKind::Value) {
    Log::Write(std::string("Tween ") + TweenKindName(desc.kind) +
               ": no target object; nothing started");
    return {};
  }

  Running t;
  t.id = nextId_++;
  t.target = owned ? o->Id() : ObjectId{};
  t.kind = desc.kind;
  t.ease = desc.ease;
  t.loop = desc.loop;
  t.mask = desc.mask & kAxisAll;
  t.isLocal = desc.isLocal;
  t.startedAt = runtime_->Time().time;
  t.time = SaneSeconds(desc.time, "time", desc.kind, o);
  t.delay = SaneSeconds(desc.delay, "delay", desc.kind, o);
  if (IsFromKind(desc.kind)) {
    // From-tweens show their start value at once, delay or not.
    t.to = ReadProperty(desc.kind, o, desc.isLocal);
    t.from = Merge(t.to, desc.values, t.mask);
    t.begun = true;
    WriteProperty(desc.kind, o, desc.isLocal, t.from, kAxisAll);
  } else if (desc.kind == TweenKind::Value) {
    t.from.x = desc.from;
    t.to.x = desc.to;
    t.onUpdate = std::move(desc.onUpdate);
    t.begun = true;
  } else {
    t.to = desc.values;  // made whole by Begin() once the delay has passed
  }

  if (owned) {
    if (perSlot_.size() <= t.target.index) perSlot_.resize(t.target.index + 1, 0);
    ++perSlot_[t.target.index];
  }
  tweens_.push_back(std::move(t));
  ++running_;
  return {tweens_.back().id};
}

void TweenSystem::Begin(Running& t, Object* o) const {
  t.begun = true;
  t.from = ReadProperty(t.kind, o, t.isLocal);
  if (t.kind == TweenKind::PunchScale) {
    t.to = t.from + Merge(Vec3{}, t.to, t.mask);
    return;
  }
  t.to = Merge(t.from, t.to, t.mask);
  if (t.kind == TweenKind::RotateTo) {
    for (int axis = 0; axis < 3; ++axis)
      t.to[axis] = t.from[axis] + std::remainder(t.to[axis] - t.from[axis], 360.0f);
  }
}

void TweenSystem::PostUpdate(float /*dt*/) {
  // Elapsed time comes from the game clock, so a tween started during this
  // frame's behaviours stands at its start here and has run exactly `time`
  // seconds `time` seconds later.
  const double now = runtime_->Time().time;
  stepping_ = true;
  const size_t n = tweens_.size();  // tweens started by callbacks wait a frame
  for (size_t i = 0; i < n; ++i) {
    Running& t = tweens_[i];
    if (!t.alive) continue;
    Object* o = nullptr;
    if (t.target.generation != 0) {
      o = runtime_->Resolve(t.target);
      if (!o || !o->ActiveInHierarchy()) {
        Kill(t);
        continue;
      }
    }
    const float elapsed = static_cast<float>(now - t.startedAt - static_cast<double>(t.delay));
    if (elapsed < 0) continue;
    if (!t.begun) Begin(t, o);
    Step(i, o, elapsed);
  }
  stepping_ = false;
  Compact();
}

void TweenSystem::Step(size_t index, Object* o, float elapsed) {
  Running& t = tweens_[index];
  const Ease curve = t.kind == TweenKind::PunchScale ? Ease::Punch : t.ease;
  float p = 1;
  bool done = false;
  if (t.time <= 0) {
    done = true;
  } else if (t.loop == LoopMode::None) {
    p = elapsed / t.time;
    done = p >= 1;
  } else if (t.loop == LoopMode::Loop) {
    p = std::fmod(elapsed, t.time) / t.time;
  } else {
    const float legs = elapsed / t.time;
    const float leg = std::floor(legs);
    const float along = legs - leg;
    p = std::fmod(leg, 2.0f) == 0 ? along : 1 - along;
  }

  // The end value is written as given, not recomputed, so it is exact.
  Vec3 v;
  if (done) {
    v = curve == Ease::Punch ? t.from : t.to;
  } else {
    v = Lerp(t.from, t.to, Evaluate(curve, p));
  }

  if (t.kind == TweenKind::Value) {
    if (t.onUpdate) {
      // The callback may start tweens (the array can move) or cancel this one.
      auto fn = std::move(t.onUpdate);
      fn(v.x);
      Running& after = tweens_[index];
      if (after.alive) after.onUpdate = std::move(fn);
    }
  } else {
    WriteProperty(t.kind, o, t.isLocal, v, t.mask);
  }
  if (done) Kill(tweens_[index]);
}

void TweenSystem::Kill(Running& t) {
  if (!t.alive) return;
  t.alive = false;
  t.onUpdate = nullptr;  // let go of what the callback holds
  --running_;
  ++dead_;
  if (t.target.generation != 0) --perSlot_[t.target.index];
}

void TweenSystem::Compact() {
  if (dead_ == 0 || stepping_) return;
  // Stable, so start order (and the sorted ids) survive.
  auto end =
      std::remove_if(tweens_.begin(), tweens_.end(), [](const Running& t) { return !t.alive; });
  tweens_.erase(end, tweens_.end());
  dead_ = 0;
}

void TweenSystem::KillTweensOf(const Object* o) {
  const ObjectId id = o->Id();
  if (id.index >= perSlot_.size() || perSlot_[id.index] == 0) return;
  for (Running& t : tweens_)
    if (t.alive && t.target == id) Kill(t);
}

void TweenSystem::SettleTweensOf(Object* o) {
  const ObjectId id = o->Id();
  if (id.index >= perSlot_.size() || perSlot_[id.index] == 0) return;
  // In start order, so the pose is the one the last tween would have left.
  for (Running& t : tweens_) {
    if (!t.alive || t.target != id) continue;
    if (t.kind != TweenKind::Value) {
      if (!t.begun) Begin(t, o);
      // A loop has no end: it goes back to where it began. A punch ends
      // where it began anyway.
      bool backToStart = t.loop != LoopMode::None || t.kind == TweenKind::PunchScale;
      WriteProperty(t.kind, o, t.isLocal, backToStart ? t.from : t.to, t.mask);
    }
    Kill(t);
  }
}

void TweenSystem::OnObjectDeactivated(Object* o) { SettleTweensOf(o); }
void TweenSystem::OnObjectDestroyed(Object* o) { KillTweensOf(o); }

TweenSystem::Running* TweenSystem::Find(uint64_t id) {
  auto it = std::lower_bound(tweens_.begin(), tweens_.end(), id,
                             [](const Running& t, uint64_t v) { return t.id < v; });
  return it != tweens_.end() && it->id == id && it->alive ? &*it : nullptr;
}

const TweenSystem::Running* TweenSystem::Find(uint64_t id) const {
  return const_cast<TweenSystem*>(this)->Find(id);
}

void TweenSystem::Cancel(TweenId id) {
  if (Running* t = Find(id.value)) Kill(*t);
  Compact();
}

void TweenSystem::Cancel(ObjectId target) {
  if (target.generation == 0) return;
  if (target.index >= perSlot_.size() || perSlot_[target.index] == 0) return;
  for (Running& t : tweens_)
    if (t.alive && t.target == target) Kill(t);
  Compact();
}

void TweenSystem::CancelAll() {
  for (Running& t : tweens_) Kill(t);
  Compact();
}

bool TweenSystem::IsRunning(TweenId id) const { return Find(id.value) != nullptr; }

size_t TweenSystem::RunningCount(ObjectId target) const {
  if (target.generation == 0 || target.index >= perSlot_.size()) return 0;
  if (perSlot_[target.index] == 0) return 0;
  size_t count = 0;
  for (const Running& t : tweens_)
    if (t.alive && t.target == target) ++count;
  return count;
}

}  // namespace engine
