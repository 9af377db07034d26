// In a page the process starts with the page: performance.now() counts from
// the page's navigation.
#include <emscripten.h>

#include "app/process_clock.h"

namespace app {

double SecondsSinceProcessStart() { return emscripten_get_now() / 1000.0; }

}  // namespace app
