// The game's interface font: Comfortaa Bold (SIL Open Font License, see
// OFL.txt beside this file), read from the content folder's fonts/. An
// installed game reads Debian's own copy (fonts-comfortaa) through a link
// there.
#pragma once

#include <string>

#include "engine/ui/font.h"

namespace content::fonts {

// The file the font is read from: this folder of the source tree until the
// app names the content folder's copy, which it does before anything is
// built.
void UseFontFile(std::string path);
const std::string& FontFile();
// The font, read once; throws std::runtime_error naming the file when it
// cannot be read (the app checks the file is there before it starts).
engine::FontPtr ComfortaaBold();

}  // namespace content::fonts
