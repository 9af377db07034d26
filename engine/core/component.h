// Components sit on objects. Behaviours are components with the lifecycle the
// game's logic is written against; engine components (bodies, colliders,
// renderers, labels) use the same hooks to join and leave their systems.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/handle.h"

namespace engine {

class Object;
class Transform;
class Runtime;
class Routine;
class FieldWriter;
struct Collision;

class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Object* GetObject() const { return object_; }
  Transform& GetTransform() const;
  // Shortcut for the scripting tools and logs.
  virtual const char* ClassName() const { return "Component"; }

  // Enabling a single component (a collider, a behaviour) without touching
  // its object. Lifecycle calls follow as for objects.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // True between OnEnable and OnDisable.
  bool IsActiveAndEnabled() const { return live_; }

  // Lifecycle. The runtime calls these; see docs/architecture.md for order.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Writes the component's fields for `inspect` and tests. Behaviours list
  // their fields and class-wide values by their game names.
  virtual void Describe(FieldWriter&) const {}

 protected:
  Component() = default;
  void WantsUpdate() { wantsUpdate_ = true; }
  // May it start delayed calls and routines now: live, or in its Awake.
  bool CanSchedule() const;

 private:
  friend class Object;
  friend class Runtime;
  Object* object_ = nullptr;
  int behaviourSlot_ = -1;  // index in the runtime's update list
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable called, OnDisable not yet
  bool started_ = false;
  bool wantsUpdate_ = false;
};

// A member function with its name, so delayed calls can be logged by name.
template <class T>
struct Method {
  void (T::*fn)();
  const char* name;
};
#define SK_METHOD(Class, Name) \
  ::engine::Method<Class> { &Class::Name, #Name }

// Base of the game's behaviours: components that get Start and Update and can
// schedule delayed calls and routines, which stop with the object.
class Behaviour : public Component {
 public:
  // Calls `m` on this behaviour after `delay` seconds of game time.
  template <class T>
  void Invoke(Method<T> m, float delay) {
    T* self = static_cast<T*>(this);
    ScheduleCall(m.name, delay, [self, fn = m.fn] { (self->*fn)(); });
  }
  void CancelInvokes();
  // Starts a coroutine that waits with co_await Wait(seconds).
  void StartRoutine(Routine routine);
  void StopAllRoutines();

 protected:
  Behaviour();

 private:
  void ScheduleCall(const char* name, float delay, std::function<void()> fn);
};

// Declares ClassName() for a behaviour, with its name as the game knows it.
#define SK_CLASS(Name) \
  const char* ClassName() const override { return #Name; }

}  // namespace engine
