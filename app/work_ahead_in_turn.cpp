// The work ahead without threads (the browser build): the first part now,
// the second when the app says go on, both on the main thread; the sound
// device opens when the app asks for it.
#include "app/work_ahead.h"

using namespace engine;

namespace app {

void WorkAhead::Start(std::function<void()> first, std::function<void(const StopToken&)> second) {
  std::promise<void> firstMade;
  firstScene = firstMade.get_future();
  told = false;
  try {
    first();
  } catch (...) {
    // The scene that needs it makes it again and meets the error there.
  }
  firstMade.set_value();
  inTurn = std::move(second);
}

void WorkAhead::OpenDeviceAhead() {}

}  // namespace app
