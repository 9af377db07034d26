// The browser's main loop: the page calls the app's frame once per display
// refresh (requestAnimationFrame). main() returns into the browser without
// unwinding, so the app outlives it; a run that ends (a screenshot taken)
// stops the callbacks. The page reaches the app through the functions at
// the end: its visibility, a save that failed, and the test bridge that runs
// a QA script in the page.
#include <emscripten.h>

#include <fstream>
#include <sstream>

#include "app/app.h"
#include "app/harness.h"

namespace app {

namespace {
App* g_app = nullptr;  // the page's one game
}  // namespace

int App::RunWindowed() {
  g_app = this;
  emscripten_set_main_loop_arg(
      [](void* self) {
        static bool shown = false;
        if (!static_cast<App*>(self)->Frame()) {
          emscripten_cancel_main_loop();
          return;
        }
        if (!shown) {
          shown = true;
          EM_ASM({
            if (Module.firstFrameShown) Module.firstFrameShown();
          });
        }
      },
      this, 0, true);
  return ExitStatus();  // not reached: the loop above never returns
}

}  // namespace app

extern "C" {

EMSCRIPTEN_KEEPALIVE void skarnel_page_hidden(int hidden) {
  if (app::g_app) app::g_app->SetHidden(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE void skarnel_save_failed() {
  if (app::g_app) app::g_app->SaveFailed();
}

// Runs the script `text` (docs/scripting.md) between two frames and returns
// what it printed, then its errors after a line "--- errors", then its exit
// status on the last line. The text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* skarnel_run_script(const char* text) {
  static std::string result;
  if (!app::g_app) return "no game running\n1";
  const char* path = "/tmp/page-script.txt";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  std::ostringstream out, err;
  const int status = app::RunScript(*app::g_app, path, out, err);
  result = out.str() + "--- errors\n" + err.str() + std::to_string(status);
  return result.c_str();
}

}  // extern "C"
