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
    if (r.h) r.h.destroy();
}

void Scheduler::AddCall(Component* owner, const char* name, double at, std::function<void()> fn) {
  calls_.push_back({owner, name, at, order_++, std::move(fn)});
}

void Scheduler::AddRoutine(Component* owner, Routine::Handle h, double now) {
  // Like a phone engine's coroutine start: the body runs at once up to its
  // first wait.
  h.promise().wakeAt = now;
  routines_.push_back({owner, {}});
  size_t index = routines_.size() - 1;
  Routine::Handle prev = current_;
  current_ = h;
  h.resume();
  current_ = prev;
  if (index < routines_.size() && routines_[index].owner == owner && !routines_[index].h) {
    if (h.done() || cancelCurrent_ == h) {
      routines_.erase(routines_.begin() + static_cast<long>(index));
      h.destroy();
      if (cancelCurrent_ == h) cancelCurrent_ = {};
      return;
    }
    routines_[index].h = h;
  } else {
    // The table moved while the body ran; find our placeholder again.
    auto it = std::find_if(routines_.begin(), routines_.end(),
                           [&](const RoutineEntry& e) { return e.owner == owner && !e.h; });
    bool cancelled = cancelCurrent_ == h || it == routines_.end();
    if (it != routines_.end()) routines_.erase(it);
    if (h.done() || cancelled) {
      h.destroy();
      if (cancelCurrent_ == h) cancelCurrent_ = {};
      return;
    }
    routines_.push_back({owner, h});
  }
}

void Scheduler::CancelCalls(Component* owner) {
  std::erase_if(calls_, [&](const Call& c) { return c.owner == owner; });
}

void Scheduler::CancelRoutines(Component* owner) {
  for (auto& r : routines_) {
    if (r.owner != owner) continue;
    if (r.h && r.h == current_) {
      cancelCurrent_ = r.h;  // destroyed once it suspends
    } else if (r.h) {
      r.h.destroy();
    } else if (current_) {
      cancelCurrent_ = current_;  // a routine starting up cancels itself
    }
    r.owner = nullptr;
    r.h = {};
  }
  std::erase_if(routines_, [](const RoutineEntry& e) { return e.owner == nullptr; });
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

  // Routines that are due, in the order they were started.
  std::vector<Routine::Handle> due;
  for (auto& r : routines_)
    if (r.h && r.h.promise().wakeAt <= now + 1e-9) due.push_back(r.h);
  for (Routine::Handle h : due) {
    auto it = std::find_if(routines_.begin(), routines_.end(),
                           [&](const RoutineEntry& e) { return e.h == h; });
    if (it == routines_.end()) continue;  // cancelled by an earlier one
    current_ = h;
    h.resume();
    current_ = {};
    bool cancelled = cancelCurrent_ == h;
    cancelCurrent_ = {};
    if (h.done() || cancelled) {
      auto again = std::find_if(routines_.begin(), routines_.end(),
                                [&](const RoutineEntry& e) { return e.h == h; });
      if (again != routines_.end()) routines_.erase(again);
      h.destroy();
    }
  }
}

std::vector<std::string> Scheduler::CallNames(const Component* owner) const {
  std::vector<std::string> out;
  for (auto& c : calls_)
    if (c.owner == owner) out.emplace_back(c.name);
  return out;
}

}  // namespace engine
