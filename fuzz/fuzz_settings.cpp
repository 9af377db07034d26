// libFuzzer target for the settings file: any text either reads as settings
// within their ranges or is refused with an error naming the file, never a
// crash, and a refused text leaves the settings as they were.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/settings.h"

namespace {

bool InRange(const app::Settings& s) {
  const engine::SimulatedAdSettings& a = s.ads;
  return std::isfinite(a.fill) && a.fill >= 0 && a.fill <= 1 && std::isfinite(a.loadSeconds) &&
         a.loadSeconds >= 0 && a.loadSeconds <= 600 && std::isfinite(a.videoSeconds) &&
         a.videoSeconds > 0 && a.videoSeconds <= 300 && s.appKey.size() == 8 &&
         !s.developerName.empty() && (!a.showFailure || !a.showFailure->description.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  app::Settings s;
  s.developerName = "unchanged";
  std::string error;
  if (app::ParseSettings(text, "settings.json", s, error)) {
    if (!InRange(s)) __builtin_trap();
  } else {
    if (error.rfind("settings.json: ", 0) != 0) __builtin_trap();  // a refusal names the file
    if (s.developerName != "unchanged") __builtin_trap();
  }
  return 0;
}
