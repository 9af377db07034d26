// The work ahead on threads of its own: the desktop's form.
#include "app/work_ahead.h"

using namespace engine;

namespace app {

void WorkAhead::Start(std::function<void()> first, std::function<void(const StopToken&)> second) {
  std::promise<void> firstMade;
  firstScene = firstMade.get_future();
  goOn = {};
  told = false;
  warm = std::thread([first = std::move(first), second = std::move(second),
                      made = std::move(firstMade), wanted = goOn.get_future(),
                      stop = stop.get_token()]() mutable {
    try {
      first();
      made.set_value();
      if (wanted.get() && !stop.stop_requested()) second(stop);
    } catch (...) {
      // The app's wait for the first part ends either way.
      try {
        made.set_value();
      } catch (const std::future_error&) {
      }
    }
  });
}

void WorkAhead::OpenDeviceAhead() {
  device = std::async(std::launch::async, [] { return AudioBackend::OpenDevice(); });
}

}  // namespace app
