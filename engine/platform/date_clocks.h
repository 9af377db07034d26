// The two clocks of the date and time the app picks from: the system's, and one a script can
// move on (`clock +H`) to see what a player finds hours or days later.
#pragma once

#include <chrono>
#include <cstdint>

#include "engine/platform/local_notifications.h"

namespace engine {

class SystemClock : public DateClock {
 public:
  int64_t Now() override {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
  }
};

class ShiftedClock : public SystemClock {
 public:
  int64_t Now() override { return SystemClock::Now() + shift_; }
  void MoveOn(int64_t seconds) { shift_ += seconds; }
  int64_t Shift() const { return shift_; }

 private:
  int64_t shift_ = 0;
};

}  // namespace engine
