// libFuzzer target for the command line: the input split at NUL bytes is
// argv. Every argv ends in options or an error that says why, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/cli.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words{"skarnel"};
  std::string word;
  for (std::size_t i = 0; i < size && words.size() < 64; ++i) {
    if (data[i] == 0) {
      words.push_back(word);
      word.clear();
    } else {
      word += static_cast<char>(data[i]);
    }
  }
  words.push_back(word);
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  app::Options options;
  std::string error;
  bool ok = app::ParseArgs(static_cast<int>(words.size()), argv.data(), options, error);
  if (!ok && error.empty()) __builtin_trap();  // a refusal always says why
  return 0;
}
