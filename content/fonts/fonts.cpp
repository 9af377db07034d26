/*
 * Exposes the embedded typeface as a view over its static bytes and as a shared font, built from
 * its own copy on first call.
 */
#include "content/fonts/fonts.h"

#include <cstddef>
#include <vector>

namespace content::fonts {

extern const uint8_t kComfortaaBold[];
extern const size_t kComfortaaBoldSize;

std::span<const uint8_t> ComfortaaBoldData() { return {kComfortaaBold, kComfortaaBoldSize}; }

engine::FontPtr ComfortaaBold() {
  static engine::FontPtr font = engine::Font::FromMemory(
      std::vector<uint8_t>(kComfortaaBold, kComfortaaBold + kComfortaaBoldSize), "Comfortaa-Bold");
  return font;
}

}  // namespace content::fonts
