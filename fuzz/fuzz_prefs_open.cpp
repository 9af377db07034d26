// libFuzzer target for the store's open-or-move-aside path: any bytes as
// prefs.db open as a store (moved aside when damaged) that then reads and
// writes, never a crash. The next open of the folder must then be clean.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  static const fs::path dir =
      fs::temp_directory_path() / ("skarnel-fuzz-prefs-" + std::to_string(getpid()));
  engine::Log::SetEcho(false);
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "prefs.db").string();
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  {
    engine::PrefsStore store(path);
    for (const auto& entry : store.Entries()) store.GetString(entry.first);
    store.SetInt("SSCoins", 5);
    if (store.GetInt("SSCoins") != 5) __builtin_trap();
  }
  engine::PrefsStore again(path);
  if (again.Persistent() && again.GetInt("SSCoins") != 5) __builtin_trap();
  engine::Log::TakeCaptured();
  return 0;
}
