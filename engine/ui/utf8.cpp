/*
 * Decodes in one pass: the lead byte gives the length and top bits, each continuation byte adds
 * six more, and the value is checked before it is kept. C3 A9 becomes 0x03 << 6 | 0x29, which is
 * 0xE9.
 */
#include "engine/ui/utf8.h"

namespace engine {

std::vector<uint32_t> DecodeUtf8(std::string_view s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<uint8_t>(s[i]);
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    int extra;
    uint32_t cp, min;
    if ((b & 0xE0) == 0xC0) {
      extra = 1, cp = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2, cp = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3, cp = b & 0x07, min = 0x10000;
    } else {
      out.push_back(kReplacementCharacter);
      ++i;
      continue;
    }
    size_t end = i + 1 + static_cast<size_t>(extra);
    // A sequence cut short by the end fails here, before the loop could read past it.
    bool ok = end <= s.size();
    for (size_t k = i + 1; ok && k < end; ++k) {
      auto c = static_cast<uint8_t>(s[k]);
      if ((c & 0xC0) != 0x80)
        ok = false;
      else
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(kReplacementCharacter);
      // Skip only the lead byte, so E2 41 still yields the 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i = end;
  }
  return out;
}

}  // namespace engine
