// UTF-8 to code points. Broken sequences become U+FFFD, one per bad byte,
// so a label with a stray byte still shows the rest of its text.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

constexpr uint32_t kReplacementCharacter = 0xFFFD;

std::vector<uint32_t> DecodeUtf8(std::string_view text);

}  // namespace engine
