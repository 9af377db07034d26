#include "engine/core/scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/core/runtime.h"

namespace engine {

void Wait::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wakeAt = Runtime::Current()->Time().time + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  // Any time after now: the next scheduler pass runs it.
  h.promise().wakeAt = Runtime::Current()->Time().time + 1e-9;
}

Scheduler::~Scheduler() {
  for (auto& r : routines_)
    if (!r.running) r.h.destroy();
}

void Scheduler::AddCall(Component* owner, const char* name, double at, std::function<void()> fn) {
  calls_.push_back({owner, name, at, order_++, std::move(fn)});
}

void Scheduler::AddRoutine(Component* owner, Routine::Handle h, double now) {
  // Like a phone engine's coroutine start: the body runs at once up to its
  // first wait.
  h.promise().wakeAt = now;
  uint64_t serial = nextSerial_++;
  routines_.push_back({owner, h, serial});
  Resume(serial);
}

Scheduler::RoutineEntry* Scheduler::FindRoutine(uint64_t serial) {
  auto it = std::lower_bound(routines_.begin(), routines_.end(), serial,
                             [](const RoutineEntry& e, uint64_t s) { return e.serial < s; });
  return it != routines_.end() && it->serial == serial ? &*it : nullptr;
}

void Scheduler::Resume(uint64_t serial) {
  RoutineEntry* e = FindRoutine(serial);
  Routine::Handle h = e->h;
  e->running = true;
  // The body may start routines (the table grows) or stop this one and
  // others (they are marked, and a running one is left for us to free).
  h.resume();
  e = FindRoutine(serial);  // never erased while it runs
  if (h.done() || !e->owner) {
    routines_.erase(routines_.begin() + (e - routines_.data()));
    h.destroy();
  } else {
    e->running = false;
  }
}

void Scheduler::CancelCalls(Component* owner) {
  std::erase_if(calls_, [&](const Call& c) { return c.owner == owner; });
}

void Scheduler::CancelRoutines(Component* owner) {
  for (auto& r : routines_) {
    if (r.owner != owner) continue;
    r.owner = nullptr;
    // A routine that is running (this call came from its body, or from a
    // routine it started) is freed once it suspends, by whoever resumed it.
    if (!r.running) r.h.destroy();
  }
  std::erase_if(routines_, [](const RoutineEntry& e) { return !e.owner && !e.running; });
}

size_t Scheduler::PendingRoutines() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                           [](const RoutineEntry& e) { return e.owner; }));
}

void Scheduler::CancelOwner(Component* owner) {
  CancelCalls(owner);
  CancelRoutines(owner);
}

void Scheduler::Run(double now) {
  // Delayed calls: earliest first, then in scheduling order. Calls scheduled
  // while we run wait for the next frame even with no delay.
  uint64_t limit = order_;
  for (;;) {
    auto best = calls_.end();
    for (auto it = calls_.begin(); it != calls_.end(); ++it) {
      if (it->at > now + 1e-9 || it->order >= limit) continue;
      if (best == calls_.end() || it->at < best->at ||
          (it->at == best->at && it->order < best->order))
        best = it;
    }
    if (best == calls_.end()) break;
    std::function<void()> fn = std::move(best->fn);
    calls_.erase(best);
    fn();
  }

  // Routines that are due, in the order they were started. Those started
  // or cancelled meanwhile are told apart by serial.
  std::vector<uint64_t> due;
  for (auto& r : routines_)
    if (r.owner && !r.running && r.h.promise().wakeAt <= now + 1e-9) due.push_back(r.serial);
  for (uint64_t serial : due) {
    RoutineEntry* e = FindRoutine(serial);
    if (e && e->owner && !e->running) Resume(serial);
  }
}

std::vector<std::string> Scheduler::CallNames(const Component* owner) const {
  std::vector<std::string> out;
  for (auto& c : calls_)
    if (c.owner == owner) out.emplace_back(c.name);
  return out;
}

}  // namespace engine
