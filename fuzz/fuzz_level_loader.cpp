// libFuzzer target for the level loader: any bytes must come back as a level
// or as an error, never as a crash, a hang or a sanitizer report. A level that
// loads must also survive being written and read again unchanged, which
// checks the writer and the loader against each other.
//
//   cmake --preset fuzz && cmake --build build/fuzz --target fuzz_level_loader
//   mkdir -p build/fuzz-corpus && build/fuzz/content/levels/fuzz_level_loader \
//       -dict=fuzz/level_loader.dict \
//       -max_total_time=60 build/fuzz-corpus tests/levels/fixtures/theme0
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "content/levels/level_loader.h"
#include "content/levels/level_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto level = content::ParseLevel(text, "fuzz.json");
  if (!level.Ok()) {
    if (level.Error().what.empty()) std::abort();  // every refusal says what is wrong
    return 0;
  }
  std::string written = content::WriteLevel(level.Value());
  auto reread = content::ParseLevel(written, "fuzz.json");
  if (!reread.Ok()) {
    std::fprintf(stderr, "written level refused: %s\n%s\n", reread.Error().Message().c_str(),
                 written.c_str());
    std::abort();
  }
  if (!(reread.Value() == level.Value())) {
    std::fprintf(stderr, "written level reads back different:\n%s\n", written.c_str());
    std::abort();
  }
  return 0;
}
