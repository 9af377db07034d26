// The work ahead without threads (the browser build): the first part now,
// the second when the app says go on, both on the main thread; the sound
// device opens when the app asks for it.
#include "app/app.h"
#include "app/work_ahead.h"

namespace app {

WorkAhead StartWorkAhead(const Options& options) {
  WorkAhead ahead;
  if (options.headless) return ahead;
  std::promise<void> firstSceneMade;
  ahead.firstScene = firstSceneMade.get_future();
  MakeFirstPartAhead(options.mode == Options::Mode::Play ? LevelsDir(options) : "");
  firstSceneMade.set_value();
  ahead.inTurn = [] { MakeSecondPartAhead(); };
  return ahead;
}

}  // namespace app
