// Runs scripted QA files against a headless runtime: one command a line,
// '#' starts a comment. The commands and their output are a stable interface
// documented in docs/scripting.md. The app adds its own commands (a shot,
// the registry of process-wide values) through AddCommand and the hooks.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Runtime;
class Object;
class FakeAnalytics;
class FakeOsBridge;

class ScriptRunner {
 public:
  using Json = nlohmann::ordered_json;
  using Args = std::vector<std::string>;
  // A command writes its results to out and returns an error text, or ""
  // when it succeeded.
  using Command = std::function<std::string(const Args& args, std::ostream& out)>;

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

  ScriptRunner(Runtime& rt, FakeAnalytics* analytics, FakeOsBridge* os, Hooks hooks);

  void AddCommand(const std::string& name, Command command);
  // Runs a whole file; returns the exit status (0, or 2 on the first bad line).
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
  Runtime& GetRuntime() { return rt_; }

  // The JSON line of `print` for one object.
  static Json DescribeForPrint(const Object* o);

 private:
  std::string Click(const std::string& target, std::ostream& out);
  std::string Inspect(const std::string& cls, std::ostream& out);

  Runtime& rt_;
  FakeAnalytics* analytics_;
  FakeOsBridge* os_;
  Hooks hooks_;
  std::map<std::string, Command> extra_;
  Vec2 pointer_{640, 360};
};

}  // namespace engine
