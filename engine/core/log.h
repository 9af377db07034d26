// The debug log: plain lines to stderr, to the log file in the user data
// folder, and to a buffer that tests and the script runner read back. Each
// line of the file starts with the time it was written (ISO 8601, UTC, to
// the millisecond) and a space; stderr and the buffer get the text alone.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  static void Write(std::string_view line);
  // Opens (appends to) the log file; a failure is reported once on stderr.
  static void OpenFile(const std::string& path);
  static void CloseFile();
  static void SetEcho(bool toStderr);
  // Lines written since the last call.
  static std::vector<std::string> TakeCaptured();
};

}  // namespace engine
