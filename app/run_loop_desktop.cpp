// The desktop's main loop: frames until the run is over. A frame with no
// step due waits for the next one; a paused app draws a few times a second,
// enough for the video in front of it.
#include <chrono>
#include <thread>

#include "app/app.h"

namespace app {

int App::RunWindowed() {
  using Clock = std::chrono::steady_clock;
  while (true) {
    const auto start = Clock::now();
    if (!Frame()) return ExitStatus();
    if (!FrameDrew())
      std::this_thread::sleep_for(std::chrono::duration<double>(steps_.UntilNext()));
    else if (runtime_.Paused())
      std::this_thread::sleep_until(start + std::chrono::milliseconds(30));
  }
}

}  // namespace app
