#include "engine/core/log.h"

#include <iostream>

namespace engine {

namespace {
struct LogState {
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
  State().file = std::fopen(path.c_str(), "a");
  if (!State().file) std::cerr << "log: cannot open " << path << " for writing\n";
}

void Log::CloseFile() {
  if (State().file) std::fclose(State().file);
  State().file = nullptr;
}

void Log::SetEcho(bool toStderr) { State().echo = toStderr; }

std::vector<std::string> Log::TakeCaptured() {
  std::vector<std::string> out;
  out.swap(State().captured);
  return out;
}

}  // namespace engine
