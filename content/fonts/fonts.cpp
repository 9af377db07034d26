/*
 * Keeps one replaceable font path, which the first font load reads.
 */
#include "content/fonts/fonts.h"

namespace content::fonts {

namespace {
std::string& File() {
  static std::string file = SKARNEL_FONT_FILE;
  return file;
}
}  // namespace

void UseFontFile(std::string path) { File() = std::move(path); }
const std::string& FontFile() { return File(); }

engine::FontPtr ComfortaaBold() {
  // Once this load succeeds, later path changes don't affect the font; if it throws, the next call
  // retries.
  static engine::FontPtr font = engine::Font::FromFile(File());
  return font;
}

}  // namespace content::fonts
