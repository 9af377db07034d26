// libFuzzer target for the script runner: any file of lines runs to its end
// or stops at a line with "PROGRAM: FILE:LINE: ...", never a crash or a hang
// (frames are bounded, so a line that runs some is kept short here).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime_host.h"
#include "engine/testing/script_runner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = "/tmp/skarnel-fuzz-script-" + std::to_string(getpid());
  std::string text(reinterpret_cast<const char*>(data), size);
  // A script may run a day of frames; the fuzzer wants many cases a second.
  if (text.find("frames") != std::string::npos || text.find("seconds") != std::string::npos) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
      if (line.size() > 14 &&
          (line.find("frames") != std::string::npos || line.find("seconds") != std::string::npos))
        return -1;
  }
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  engine::RuntimeHost rt;
  rt.CreateObject("Canvas");
  engine::ScriptRunner runner(rt, nullptr, nullptr, {});
  std::ostringstream out, err;
  int status = runner.RunFile(path, out, err);
  if (status != 0 && err.str().rfind(engine::Log::ProgramName() + ": " + path, 0) != 0)
    __builtin_trap();
  return 0;
}
