// The debug log: plain lines to the log file in the user data folder, to a
// buffer that tests and the script runner read back, and to stderr when
// echoed (--verbose). Each line of the file starts with the time it was
// written (ISO 8601, UTC, to the millisecond) and a space; stderr and the
// buffer get the text alone.
//
// The terminal carries only what its user needs: Tell's lines, which go to
// the log as any line and to stderr after the program's name, echoed or not.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  static void Write(std::string_view line);
  // A line the person at the terminal needs: the game plays on without
  // sound, a screenshot could not be written.
  static void Tell(std::string_view line);
  // What Tell's lines start with on stderr: "NAME: " (the process's own
  // name until the program names itself).
  static void SetProgramName(std::string_view name);
  static std::string ProgramName();
  // Opens (appends to) the log file; a failure is reported once on stderr.
  static void OpenFile(const std::string& path);
  static void CloseFile();
  // Every line to stderr too; off unless asked for.
  static void SetEcho(bool toStderr);
  // Lines written since the last call.
  static std::vector<std::string> TakeCaptured();

 private:
  static void Put(std::string_view line, bool tell);
};

}  // namespace engine
