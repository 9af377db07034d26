// Delayed calls and timed routines (C++20 coroutines). Both belong to a
// behaviour and stop when its object becomes inactive or is destroyed.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/std_compat.h"

namespace engine {

class Component;

// A timed routine: a coroutine that suspends with co_await Wait(seconds) or
// co_await NextFrame(). Start it with Behaviour::StartRoutine.
class Routine {
 public:
  struct promise_type {
    double wakeAt = 0;
    Routine get_return_object() {
      return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
    }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle Release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

// co_await Wait(s): resume after s seconds of game time (at the first frame
// whose scheduler pass is at or past the wake time).
struct Wait {
  constexpr explicit Wait(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// co_await NextFrame(): resume in the next frame's scheduler pass.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

class Scheduler {
 public:
  ~Scheduler();
  void AddCall(Component* owner, const char* name, double at, std::function<void()> fn);
  void AddRoutine(Component* owner, Routine::Handle h, double now);
  // Drops every call and routine of the owner.
  void CancelOwner(Component* owner);
  void CancelCalls(Component* owner);
  void CancelRoutines(Component* owner);
  // Runs what is due at `now`, in the order it was scheduled.
  void Run(double now);
  size_t PendingCalls() const { return calls_.size(); }
  size_t PendingRoutines() const;
  // Names of the pending delayed calls of an owner (for inspect and logs).
  std::vector<std::string> CallNames(const Component* owner) const;

 private:
  struct Call {
    Component* owner;
    const char* name;
    double at;
    uint64_t order;
    std::function<void()> fn;
  };
  // Routines are known by a serial number, never by the address of their
  // frame: a cancelled routine's frame is freed, and the next one started
  // often lands at the same address.
  struct RoutineEntry {
    Component* owner;  // nullptr once cancelled
    Routine::Handle h;
    uint64_t serial;
    bool running = false;  // being resumed: whoever resumed it frees it
  };
  RoutineEntry* FindRoutine(uint64_t serial);
  void Resume(uint64_t serial);

  std::vector<Call> calls_;
  std::vector<RoutineEntry> routines_;  // in serial order
  uint64_t order_ = 0;
  uint64_t nextSerial_ = 1;
};

}  // namespace engine
