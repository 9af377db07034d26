#include "engine/core/component.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace engine {

Transform& Component::GetTransform() const { return object_->GetTransform(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (object_) Runtime::Current()->SyncComponent(this);
}

Behaviour::Behaviour() { WantsUpdate(); }

// Awake counts: it runs only for an object active in the hierarchy, a moment
// before OnEnable, and what it starts runs as the common engines run it.
bool Component::CanSchedule() const {
  return live_ || (awoken_ && enabled_ && object_ && object_->ActiveInHierarchy());
}

void Behaviour::ScheduleCall(const char* name, float delay, std::function<void()> fn) {
  // A behaviour whose object is inactive cannot hold delayed calls.
  if (!CanSchedule()) return;
  Runtime& rt = *Runtime::Current();
  rt.GetScheduler().AddCall(this, name, rt.Time().time + delay, std::move(fn));
}

void Behaviour::CancelInvokes() { Runtime::Current()->GetScheduler().CancelCalls(this); }

void Behaviour::StartRoutine(Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return;
  if (!CanSchedule()) {
    h.destroy();
    return;
  }
  Runtime& rt = *Runtime::Current();
  rt.GetScheduler().AddRoutine(this, h, rt.Time().time);
}

void Behaviour::StopAllRoutines() { Runtime::Current()->GetScheduler().CancelRoutines(this); }

ObjectRef::ObjectRef(Object* o) {
  if (o) id_ = o->Id();
}

Object* ResolveObject(ObjectId id) {
  Runtime* rt = Runtime::Current();
  return rt ? rt->Resolve(id) : nullptr;
}

}  // namespace engine
