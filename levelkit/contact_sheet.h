// skarnel contact-sheet FILE: every level of the levels folder in one
// picture, each as the game draws it a moment after it is built, labelled
// with its theme, number and name; a theme's levels start a row of their own.
// Needs a window (a display, or Xvfb).
#pragma once

#include <iosfwd>

#include "app/cli.h"

namespace levelkit {

int MakeContactSheet(const app::Options& options, std::ostream& out, std::ostream& err);

}  // namespace levelkit
