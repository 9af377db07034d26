#include "engine/core/log.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <iostream>
#include <mutex>

namespace engine {

namespace {
// Lines may come from any thread (the sound device opens on one of its own
// while the window opens); one lock keeps them whole and the file safe.
struct LogState {
  std::mutex mutex;
  FILE* file = nullptr;
  bool echo = false;
  std::string program = program_invocation_short_name;  // the app names itself
  std::vector<std::string> captured;
};
LogState& State() {
  static LogState s;
  return s;
}

// "2026-12-24T07:55:01.123Z ": when a line was written, in UTC, so that a
// player's log can be read against their report and across restarts.
std::string Stamp(std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  const size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  std::snprintf(text + n, sizeof text - n, ".%03dZ ", static_cast<int>(ms.count()));
  return text;
}
}  // namespace

void Log::Write(std::string_view line) { Put(line, false); }

void Log::Tell(std::string_view line) { Put(line, true); }

void Log::SetProgramName(std::string_view name) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.program = name;
}

std::string Log::ProgramName() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.program;
}

void Log::Put(std::string_view line, bool tell) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (tell) {
    if (!s.program.empty()) std::cerr << s.program << ": ";
    std::cerr << line << '\n';
  } else if (s.echo) {
    std::cerr << line << '\n';
  }
  if (s.file) {
    const std::string stamp = Stamp(std::chrono::system_clock::now());
    std::fwrite(stamp.data(), 1, stamp.size(), s.file);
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
  if (!s.file) std::cerr << s.program << ": log: cannot open " << path << " for writing\n";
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
