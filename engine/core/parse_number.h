// Numbers from text a person typed (a script line, the command line): plain
// decimal, the whole text, finite. Hexadecimal, "inf", a leading '+' or
// blanks are refused rather than read some other way ("0x10" is not 16).
#pragma once

#include <string_view>

namespace engine {

bool ParseDecimal(std::string_view text, double& out);
bool ParseWhole(std::string_view text, long long& out);
bool ParseWhole(std::string_view text, unsigned long long& out);

}  // namespace engine
