// The browser build has no solver and no contact sheet: the solver tries its
// shots in copies of the process (fork), which a page cannot make, and the
// contact sheet writes PNG files for a designer. verify-levels, which needs
// neither, runs in both builds.
#include <ostream>

#include "levelkit/contact_sheet.h"
#include "levelkit/verify_levels.h"

namespace levelkit {

int SolveLevels(const app::Options&, std::ostream&, std::ostream& err) {
  err << "skarnel: solve needs the desktop build (it works in copies of the process)\n";
  return 2;
}

int MakeContactSheet(const app::Options&, std::ostream&, std::ostream& err) {
  err << "skarnel: contact-sheet needs the desktop build\n";
  return 2;
}

}  // namespace levelkit
