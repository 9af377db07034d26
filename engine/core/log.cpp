#include "engine/core/log.h"

#include <iostream>
#include <mutex>

namespace engine {

namespace {
// Lines may come from any thread (the sound device opens on one of its own
// while the window opens); one lock keeps them whole and the file safe.
struct LogState {
  std::mutex mutex;
  FILE* file = nullptr;
  bool echo = true;
  std::vector<std::string> captured;
};
LogState& State() {
  static LogState s;
  return s;
}
}  // namespace

void Log::Write(std::string_view line) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.echo) std::cerr << line << '\n';
  if (s.file) {
    std::fwrite(line.data(), 1, line.size(), s.file);
    std::fputc('\n', s.file);
    std::fflush(s.file);
  }
  // Tests read the buffer back; keep it bounded in a long session.
  if (s.captured.size() > 100000) s.captured.erase(s.captured.begin(), s.captured.begin() + 50000);
  s.captured.emplace_back(line);
}

void Log::OpenFile(const std::string& path) {
  CloseFile();
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.file = std::fopen(path.c_str(), "a");
  if (!s.file) std::cerr << "log: cannot open " << path << " for writing\n";
}

void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}

void Log::SetEcho(bool toStderr) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = toStderr;
}

std::vector<std::string> Log::TakeCaptured() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::vector<std::string> out;
  out.swap(s.captured);
  return out;
}

}  // namespace engine
