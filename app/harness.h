// Runs a QA script against the app (see docs/scripting.md).
#pragma once

#include <iosfwd>
#include <string>

#include "app/app.h"

namespace app {

int RunScript(App& game, const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace app
