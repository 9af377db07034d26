// Runs scripted QA files against a headless runtime: one command a line,
// '#' starts a comment. The commands and their output are a stable interface
// documented in docs/scripting.md. Every command is one row of a table
// (name, usage, summary, handler), which `help` prints; the app adds its own
// rows (a shot) through AddCommand and reaches the game (the registry of
// process-wide values, the store, the interface) through the hooks.
#pragma once

#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class RuntimeHost;
class Object;
class FakeAnalytics;
class FakeOsBridge;

class ScriptRunner {
 public:
  using Json = nlohmann::ordered_json;
  using Args = std::vector<std::string>;

  // One line as a command sees it: its words (args[0] is the command's name)
  // and, for arguments that may hold spaces, the text from a word on.
  struct Call {
    Args args;
    std::vector<size_t> starts;  // where each word starts in line
    std::string line;            // without its comment
    std::string usage;           // the usage of the command's row
    // The line from word `word` to its end, without surrounding blanks.
    std::string Rest(size_t word) const;
  };
  // A command writes its results to out and returns an error text, or ""
  // when it succeeded.
  using Handler = std::function<std::string(const Call& call, std::ostream& out)>;
  struct Command {
    std::string name;
    std::string usage;    // "frames N": a line of the wrong shape answers "usage: " + usage
    std::string summary;  // what it does, for `help`
    Handler run;
  };

  struct Hooks {
    // `set OWNER.VALUE V`; returns an error text or "".
    std::function<std::string(const std::string& name, const std::string& value)> setValue;
    // Adds the class-wide values of CLASS to an `inspect` line.
    std::function<void(const std::string& cls, Json& out)> classValues;
    // Reads a stored preference: false when absent, else its text.
    std::function<bool(const std::string& key, std::string& value)> getPref;
    // `prefs set KEY int|str VALUE`; returns an error text or "".
    std::function<std::string(const std::string& key, const std::string& type,
                              const std::string& value)>
        setPref;
    // `click TARGET`: finds the button (object path, handler:NAME or
    // handler:NAME(ARG)) and its centre in reference pixels.
    std::function<std::string(const std::string& target, const Object*& button, Vec2& centre)>
        locateButton;
    // The topmost interactable button at a point in reference pixels.
    std::function<const Object*(Vec2 point)> topButtonAt;
    // Adds text, interactable, sprite, fill, alpha where they apply.
    std::function<void(const Object*, Json& out)> describeUi;
    // After each frame the script runs (a window shows it there).
    std::function<void()> afterFrame;
  };

  // Longer lines are refused: no script needs them, and a file of one
  // endless line must not be read into memory.
  static constexpr size_t kMaxLineLength = 4096;

  ScriptRunner(RuntimeHost& rt, FakeAnalytics* analytics, FakeOsBridge* os, Hooks hooks);
  // The rows' handlers hold this runner.
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Adds a row after the built-in ones; a row of the same name replaces it.
  void AddCommand(Command command);
  // Runs a whole file; returns the exit status: 0, or 2 on the first bad
  // line ("PROGRAM: FILE:LINE: what" on err, PROGRAM the log's program name) or a file that is no
  // script.
  int RunFile(const std::string& path, std::ostream& out, std::ostream& err);
  // Runs one line; returns the error text, or "" on success.
  std::string RunLine(const std::string& line, std::ostream& out);

  // Frame stepping at exactly 1/60 s, for commands the app adds.
  void Frames(int n);
  // Pointer helpers in reference pixels (1280 x 720, origin top left).
  void Press(Vec2 p);
  void Move(Vec2 p);
  void Release();
  Vec2 PointerPosition() const { return pointer_; }
  RuntimeHost& GetRuntime() { return rt_; }

  // The JSON line of `print` for one object.
  static Json DescribeForPrint(const Object* o);

 private:
  // A built-in row; the table is in the source, in the order `help` lists.
  struct BuiltIn {
    const char* name;
    const char* usage;
    const char* summary;
    std::string (ScriptRunner::*run)(const Call& c, std::ostream& out);
  };
  static const BuiltIn kBuiltIns[];

  std::string Help(const Call& c, std::ostream& out);
  std::string FramesCommand(const Call& c, std::ostream& out);
  std::string SecondsCommand(const Call& c, std::ostream& out);
  std::string PressCommand(const Call& c, std::ostream& out);
  std::string MoveCommand(const Call& c, std::ostream& out);
  std::string ReleaseCommand(const Call& c, std::ostream& out);
  std::string KeyCommand(const Call& c, std::ostream& out);
  std::string ClickCommand(const Call& c, std::ostream& out);
  std::string LoadCommand(const Call& c, std::ostream& out);
  std::string SceneCommand(const Call& c, std::ostream& out);
  std::string SetCommand(const Call& c, std::ostream& out);
  std::string PrintCommand(const Call& c, std::ostream& out);
  std::string InspectCommand(const Call& c, std::ostream& out);
  std::string PrefsCommand(const Call& c, std::ostream& out);
  std::string LogCommand(const Call& c, std::ostream& out);
  std::string EventsCommand(const Call& c, std::ostream& out);
  std::string ToastsCommand(const Call& c, std::ostream& out);
  std::string PauseCommand(const Call& c, std::ostream& out);
  std::string ResumeCommand(const Call& c, std::ostream& out);

  RuntimeHost& rt_;
  FakeAnalytics* analytics_;
  FakeOsBridge* os_;
  Hooks hooks_;
  std::vector<Command> commands_;  // the built-in rows, then the added ones
  Vec2 pointer_{640, 360};
};

}  // namespace engine
