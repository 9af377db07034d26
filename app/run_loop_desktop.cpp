// The desktop's main loop: frames until the run is over, each at least a few
// milliseconds long.
#include <chrono>
#include <thread>

#include "app/app.h"

namespace app {

int App::RunWindowed() {
  using Clock = std::chrono::steady_clock;
  while (true) {
    const auto start = Clock::now();
    if (!Frame()) return ExitStatus();
    // Without vsync a frame can take well under a millisecond; don't burn a
    // core drawing frames nobody sees.
    auto minFrame = std::chrono::microseconds(runtime_.Paused() ? 30000 : 4000);
    if (Clock::now() - start < minFrame) std::this_thread::sleep_until(start + minFrame);
  }
}

}  // namespace app
