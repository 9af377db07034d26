// The browser build has no solver and no contact sheet: the solver tries its
// shots in copies of the process (fork), which a page cannot make, and the
// contact sheet writes PNG files for a designer. verify-levels, which needs
// neither, runs in both builds.
#include <ostream>

#include "app/contact_sheet.h"
#include "app/verify_levels.h"

namespace app {

int SolveLevels(const Options&, std::ostream&, std::ostream& err) {
  err << "skarnel: solve needs the desktop build (it works in copies of the process)\n";
  return 2;
}

int MakeContactSheet(const Options&, std::ostream&, std::ostream& err) {
  err << "skarnel: contact-sheet needs the desktop build\n";
  return 2;
}

}  // namespace app
