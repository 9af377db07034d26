// Reads a whole file the game was given (a level, the settings), bounded:
// at most one byte past `maxBytes` is read, so a huge file or an endless
// one (/dev/zero) is refused at once, and an I/O error in the middle of the
// read is an error, not a short file.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

// True with the bytes in `out`; false with `why` saying what went wrong
// ("does not exist", "is a folder", "is larger than N bytes", "cannot be
// read (Input/output error)"), for a message that already names the file.
bool ReadBounded(const std::string& path, std::size_t maxBytes, std::string& out, std::string& why);

}  // namespace engine
