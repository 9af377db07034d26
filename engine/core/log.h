// The debug log: plain lines to stderr, to the log file in the user data
// folder, and to a buffer that tests and the script runner read back.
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
