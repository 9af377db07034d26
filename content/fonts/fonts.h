// The game's interface font: Comfortaa Bold (SIL Open Font License, see
// OFL.txt beside this file), embedded in the program.
#pragma once

#include <cstdint>
#include <span>

#include "engine/ui/font.h"

namespace content::fonts {

// The TrueType file's bytes.
std::span<const uint8_t> ComfortaaBoldData();
// The font, loaded once.
engine::FontPtr ComfortaaBold();

}  // namespace content::fonts
