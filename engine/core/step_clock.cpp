#include "engine/core/step_clock.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kStepSeconds = StepClock::kStep;
// A display's intervals jitter by a millisecond or so around its rate: a
// step is taken this early, and the time it borrows is paid back by the next
// interval, so 60 Hz runs one step a frame, not none and then two.
constexpr double kSlack = 0.002;
// A long stall (a dragged window, a debugger) must not fast-forward play:
// at most this much wall time is ever owed, six steps.
constexpr double kMostOwed = 0.1;
}  // namespace

int StepClock::Due(double elapsed) {
  if (!started_) {
    started_ = true;
    return 1;
  }
  owed_ = std::min(owed_ + std::max(elapsed, 0.0), kMostOwed);
  int steps = 0;
  while (owed_ >= kStepSeconds - kSlack) {
    owed_ -= kStepSeconds;
    ++steps;
  }
  return steps;
}

double StepClock::UntilNext() const { return std::max(kStepSeconds - kSlack - owed_, 0.0); }

}  // namespace engine
