// The script runner against a small scene of its own: every command once in
// a script whose output is compared line by line, and a table of bad lines.
#include "engine/testing/script_runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "content/fonts/fonts.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime_host.h"
#include "engine/testing/fakes.h"
#include "engine/testing/ui_hooks.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

using namespace engine;

namespace {

// Drives a script runner over a two-scene world and compares its output and error text exactly.
// The fixture builds the runtime, fakes and a preference map, and Runner() wires them into a
// runner through hooks. Run() writes a script to a temporary file, plays it through RunFile and
// hands back status, output and errors, while other tests call RunFile or RunLine directly.
// Counter gives the scene a behaviour whose state changes per frame, so that scripts can see
// frames pass. Its limit is static, so a value set by one script outlasts the scene and the
// fixture.
class Counter : public Behaviour {
 public:
  SK_CLASS(Counter)
  static inline int limit = 3;
  int count = 0;
  ObjectRef label;
  void Update() override {
    // Stopping at the limit keeps the expected output free of exact frame counts: two frames give
    // 2, and any longer run settles on 3, or on 5 once a script raises the limit.
    if (count < limit) ++count;
  }
  // The names given here become the JSON keys that `inspect Counter` prints; limit is missing
  // because it is static and joins through the classValues hook.
  void Describe(FieldWriter& w) const override {
    w.Field("count", count);
    w.Field("label", label);
  }
};

// The order of members matters: ui is built on rt, so rt must be declared first and is destroyed
// after it.
struct Fixture : testing::Test {
  RuntimeHost rt;
  UiSystem ui{rt};
  FakeAnalytics analytics;
  FakeOsBridge os;
  std::map<std::string, std::string> prefs;

  // Leaves Lobby loaded before the test body starts, so a script can address its objects from its
  // first line. The window size, default font, log echo and program name are set through static
  // calls, not on the fixture's own objects.
  Fixture() {
    Canvas::SetWindowSize({1280, 720});
    Text::SetDefaultFont(content::fonts::ComfortaaBold());
    Log::SetEcho(false);
    // What the app names itself, which the runner's errors start with.
    Log::SetProgramName("skarnel");
    rt.RegisterScene("Lobby", [this] {
      Object* canvas = rt.CreateObject("Canvas");
      canvas->AddComponent<Canvas>(0);
      canvas->AddComponent<UIRect>(UIRect::Stretch());
      Object* title = rt.CreateObject("Title", canvas);
      title->AddComponent<UIRect>(UIRect::Layout{.position = {0, 200}, .size = {400, 80}});
      title->AddComponent<Text>("Hello");
      Object* play = rt.CreateObject("Play", canvas);
      play->AddComponent<UIRect>(UIRect::Layout{.position = {-200, 0}, .size = {200, 100}});
      // The name and argument given to Bind are what a script's handler target matches. Play has
      // an empty argument, and its log line and scene change are what the script later reads back
      // with `log` and `scene`.
      play->AddComponent<Button>()->Bind("OnPlayClick", "", [this] {
        Log::Write("play");
        rt.LoadScene("Room");
      });
      Object* pick = rt.CreateObject("Pick", canvas);
      pick->AddComponent<UIRect>(UIRect::Layout{.position = {200, 0}, .size = {200, 100}});
      // Bound with argument "3", so `click handler:OnPickClick(3)` finds it while `OnPickClick(4)`
      // matches no button. The click leaves one event and one toast in the fakes for `events` and
      // `toasts` to print.
      pick->AddComponent<Button>()->Bind("OnPickClick", "3", [this] {
        analytics.LogEvent("Picked", {{"n", 3}});
        os.ShowToast("Picked 3", ToastLength::Long);
      });
      Object* counter = rt.CreateObject("Counter");
      // Pointing label at the title makes `inspect` show a reference as a nested object with path,
      // active state and text.
      counter->AddComponent<Counter>()->label = title;
    });
    rt.RegisterScene("Room", [this] { rt.CreateObject("Box"); });
    rt.LoadSceneNow("Lobby");
  }

  // The runner keeps pointers to the fixture's fakes and hooks that capture the fixture, so it
  // must not outlive the test. Each call makes a new runner over the same world and preferences.
  ScriptRunner Runner() {
    ScriptRunner::Hooks hooks;
    InstallUiHooks(hooks);
    // An empty string means success; any other text becomes the script's error message, as the
    // `set Nope.x 1` row shows.
    hooks.setValue = [](const std::string& name, const std::string& value) -> std::string {
      if (name != "Counter.limit") return "no process-wide value named '" + name + "'";
      Counter::limit = std::stoi(value);
      return "";
    };
    hooks.classValues = [](const std::string& cls, ScriptRunner::Json& j) {
      if (cls == "Counter") j["limit"] = Counter::limit;
    };
    // Returning false is how a key with no value is told apart from an empty one; the script then
    // prints `absent`.
    hooks.getPref = [this](const std::string& k, std::string& v) {
      auto it = prefs.find(k);
      if (it == prefs.end()) return false;
      v = it->second;
      return true;
    };
    // The type is ignored and the value is kept as text, so an int and a str both print back as
    // written. A bad type such as float is therefore refused by the runner, not here.
    hooks.setPref = [this](const std::string& k, const std::string&, const std::string& v) {
      prefs[k] = v;
      return std::string();
    };
    return ScriptRunner(rt, &analytics, &os, hooks);
  }

  // Returns the runner's status: 0 when the whole script ran, 2 when a line stopped it. The
  // temporary stream closes at the end of its statement, so the script is on disk before RunFile
  // opens it.
  int Run(const std::string& script, std::string& out, std::string& err) {
    // One file per process: ctest runs the cases side by side.
    auto path = std::filesystem::temp_directory_path() /
                ("skarnel-script-test-" + std::to_string(getpid()) + ".txt");
    scriptPath = path.string();
    std::ofstream(path) << script;
    std::ostringstream o, e;
    ScriptRunner runner = Runner();
    int status = runner.RunFile(path.string(), o, e);
    out = o.str();
    err = e.str();
    std::filesystem::remove(path);
    return status;
  }
  // "PROGRAM: FILE:LINE: " for the last script run.
  std::string At(int line) const {
    // Lines count from 1, so the second line of a script is At(2). Call it after Run, which sets
    // the path.
    return engine::Log::ProgramName() + ": " + scriptPath + ":" + std::to_string(line) + ": ";
  }
  std::string scriptPath;
};

TEST_F(Fixture, RunsEveryCommand) {
  // The script below raises the static limit to 5 and leaves it there, so a repeat in the same
  // process needs this reset to get the first count of 2.
  Counter::limit = 3;
  // Order carries meaning here: SSCoins is read before and after it is set, and the first `log`
  // comes before the Play click and prints nothing. `scene` directly follows that click with no
  // `frames` between, so the click itself must carry the scene change through.
  const std::string script = R"(# a comment, then a blank line

scene
print Canvas/Title
frames 2
inspect Counter
click handler:OnPickClick(3)
events
toasts
prefs SSCoins
prefs set SSCoins int 250
prefs SSCoins
prefs set Name str two words
prefs Name
set Counter.limit 5
seconds 0.5
inspect Counter
pause
frames 10
resume
press 10 10
move 20 20
release
key back
log
click Canvas/Play
scene
log
)";
  std::string out, err;
  ASSERT_EQ(Run(script, out, err), 0) << err;
  // Commands that succeed silently, such as `frames`, `set`, `pause` and `press`, have no line
  // here, so any output from them would shift the comparison and fail it.
  const std::string expected =
      "scene Lobby\n"
      R"({"name":"Title","path":"Canvas/Title","activeSelf":true,"activeInHierarchy":true,)"
      R"("position":[0.0,0.0,0.0],"localScale":[1.0,1.0,1.0],"text":"Hello","alpha":1.0})"
      "\n"
      R"({"count":2,"label":{"path":"Canvas/Title","activeInHierarchy":true,"text":"Hello"},"limit":3})"
      "\n"
      R"({"name":"Picked","params":{"n":3}})"
      "\n"
      "toast Picked 3\n"
      "prefs SSCoins absent\n"
      "prefs SSCoins 250\n"
      "prefs Name two words\n"
      R"({"count":5,"label":{"path":"Canvas/Title","activeInHierarchy":true,"text":"Hello"},"limit":5})"
      "\n"
      "scene Room\n"
      "log play\n";
  // The title's position depends on the canvas's placement; compare the
  // rest exactly.
  std::istringstream got(out), want(expected);
  std::string g, w;
  int line = 0;
  // Walks the expected lines and stops at the first missing one. The title line is matched on its
  // text and active state alone, so the zero positions written above are not checked.
  while (std::getline(want, w)) {
    ++line;
    ASSERT_TRUE(std::getline(got, g)) << "missing line " << line << ": " << w;
    if (w.find("\"name\":\"Title\"") != std::string::npos) {
      EXPECT_NE(g.find("\"text\":\"Hello\""), std::string::npos) << g;
      EXPECT_NE(g.find("\"activeInHierarchy\":true"), std::string::npos) << g;
      continue;
    }
    EXPECT_EQ(g, w) << "line " << line;
  }
  // The loop ends with the expected text, so surplus output has to be looked for separately.
  EXPECT_FALSE(std::getline(got, g)) << "extra output: " << g;
}

struct BadLine {
  const char* line;
  const char* message;
};

class BadLines : public Fixture, public testing::WithParamInterface<BadLine> {};

TEST_P(BadLines, StopTheRunWithTheLineAndWhatIsWrong) {
  std::string out, err;
  EXPECT_EQ(Run("frames 1\n" + std::string(GetParam().line) + "\nscene\n", out, err), 2);
  EXPECT_EQ(err, At(2) + GetParam().message + "\n");
  EXPECT_EQ(out.find("scene"), std::string::npos) << "the run went on after the bad line";
}

// Messages are compared whole, so a changed wording or limit needs its row changed too. The two
// time limits agree at 60 frames a second: 86400 s × 60 = 5184000 frames.
INSTANTIATE_TEST_SUITE_P(
    Table, BadLines,
    testing::Values(
        BadLine{"frobnicate", "unknown command 'frobnicate'"},
        BadLine{"frames x", "frames needs a whole number from 0 to 5184000 (a day), got 'x'"},
        // Past an int, the count once wrapped to no frames at all.
        BadLine{"frames 2147483648",
                "frames needs a whole number from 0 to 5184000 (a day), got '2147483648'"},
        BadLine{"frames +5", "frames needs a whole number from 0 to 5184000 (a day), got '+5'"},
        BadLine{"seconds -1", "seconds needs a number from 0 to 86400 (a day), got '-1'"},
        BadLine{"seconds 1e30", "seconds needs a number from 0 to 86400 (a day), got '1e30'"},
        // Hexadecimal read as 16 s once.
        BadLine{"seconds 0x10", "seconds needs a number from 0 to 86400 (a day), got '0x10'"},
        BadLine{"seconds inf", "seconds needs a number from 0 to 86400 (a day), got 'inf'"},
        BadLine{"press 0x10 5", "X and Y must be numbers (pixels)"},
        // Words a command takes no notice of are a mistake, not a comment.
        BadLine{"frames 1 2", "usage: frames N"}, BadLine{"scene now", "usage: scene"},
        BadLine{"pause 5", "usage: pause"}, BadLine{"resume 5", "usage: resume"},
        BadLine{"log all", "usage: log"}, BadLine{"events all", "usage: events"},
        BadLine{"toasts all", "usage: toasts"}, BadLine{"help frames", "usage: help"},
        BadLine{"release now", "usage: release"},
        BadLine{"prefs a b", "usage: prefs KEY | prefs set KEY int|str VALUE"},
        BadLine{"press 1", "usage: press X Y"}, BadLine{"key home", "usage: key back"},
        BadLine{"prefs", "usage: prefs KEY | prefs set KEY int|str VALUE"},
        BadLine{"load Nowhere", "no scene named 'Nowhere'"},
        BadLine{"click Canvas/Nope", "no object at 'Canvas/Nope'"},
        BadLine{"click Canvas/Title", "'Canvas/Title' is not a button"},
        BadLine{"click handler:OnPickClick(4)", "no active button is bound to OnPickClick(4)"},
        BadLine{"set Nope.x 1", "no process-wide value named 'Nope.x'"},
        BadLine{"print Nope", "no object at 'Nope'"},
        BadLine{"inspect Nobody", "no live behaviour of class 'Nobody'"},
        BadLine{"prefs set K float 1", "prefs set needs a type of int or str, got 'float'"}),
    [](const auto& test) {
      std::string name;
      // Test names may hold only letters, digits and underscores, so `frames +5` becomes
      // `frames__5`. The index keeps names unique where two lines differ just in punctuation.
      for (const char* c = test.param.line; *c; ++c) name += std::isalnum(*c) ? *c : '_';
      return name + "_" + std::to_string(test.index);
    });

// `help` prints the table the runner dispatches on: a row added by the app
// shows with its usage, runs, and answers a wrong line with that usage.
TEST_F(Fixture, HelpListsEveryRowAndAnAddedRowRuns) {
  ScriptRunner runner = Runner();
  // A row holds the command word, its usage, its help text and the function to run. args[0] is the
  // command word itself, so `greet you` has size 2; the function returns an empty string for
  // success or the error text.
  runner.AddCommand(
      {"greet", "greet NAME", "says hello", [](const ScriptRunner::Call& c, std::ostream& out) {
         if (c.args.size() != 2) return "usage: " + c.usage;
         out << "hello " << c.args[1] << "\n";
         return std::string();
       }});
  std::ostringstream out;
  ASSERT_EQ(runner.RunLine("help", out), "");
  const std::string help = out.str();
  // The space after each usage makes sure that it ends there in the help line and is not the start
  // of a longer one.
  for (const char* usage : {"help frames N ", "help click TARGET ", "help prefs KEY | prefs set ",
                            "help toasts ", "help greet NAME "})
    EXPECT_NE(help.find(usage), std::string::npos) << usage << " missing from\n" << help;
  // Added rows are listed after the built-in ones.
  EXPECT_LT(help.find("help toasts "), help.find("help greet NAME ")) << help;
  std::ostringstream greeted;
  // The comment must be cut before the words are counted, or the row would see five words and
  // answer with its usage. RunLine returns the bare message, with no program name, file or line in
  // front.
  EXPECT_EQ(runner.RunLine("greet you  # a comment", greeted), "");
  EXPECT_EQ(greeted.str(), "hello you\n");
  EXPECT_EQ(runner.RunLine("greet", greeted), "usage: greet NAME");
}

TEST_F(Fixture, ClickRefusesAButtonCoveredByAnother) {
  Object* canvas = rt.Find("Canvas");
  Object* cover = rt.CreateObject("Cover", canvas);
  // Shares Play's position but is larger, 300 by 150 against 200 by 100, so it covers Play's
  // centre, the point that a click is tested at.
  cover->AddComponent<UIRect>(UIRect::Layout{.position = {-200, 0}, .size = {300, 150}});
  cover->AddComponent<Button>()->Bind("OnCoverClick", "", [] {});
  std::string out, err;
  EXPECT_EQ(Run("click Canvas/Play\n", out, err), 2);
  EXPECT_EQ(err, At(1) +
                     "the topmost interactable button at the centre of 'Canvas/Play' is "
                     "'Canvas/Cover'\n");
}

TEST_F(Fixture, AScriptThatCannotBeReadIsAnError) {
  std::ostringstream out, err;
  ScriptRunner runner = Runner();
  const std::string dir = std::filesystem::temp_directory_path().string();
  // A file that cannot be read fails before any line runs, so these messages carry the path but no
  // line number.
  EXPECT_EQ(runner.RunFile(dir, out, err), 2) << "a folder read as an empty script once";
  EXPECT_EQ(err.str(), engine::Log::ProgramName() + ": " + dir + ": is a folder, not a script\n");
  std::ostringstream missing;
  EXPECT_EQ(runner.RunFile(dir + "/no-such-script.txt", out, missing), 2);
  EXPECT_EQ(missing.str(), engine::Log::ProgramName() + ": " + dir +
                               "/no-such-script.txt: cannot open the script\n");
}

TEST_F(Fixture, ALineLongerThanTheLimitStopsTheRun) {
  // A script of one endless line (/dev/zero) once grew without bound.
  std::string out, err;
  // Nine characters over the limit, and all padding: cut short it would be a valid `frames 1`, so
  // length is the sole reason to refuse it.
  const std::string longLine = "frames 1 " + std::string(ScriptRunner::kMaxLineLength, ' ');
  EXPECT_EQ(Run("frames 1\n" + longLine + "\nscene\n", out, err), 2);
  EXPECT_EQ(err, At(2) + "the line is longer than " + std::to_string(ScriptRunner::kMaxLineLength) +
                     " characters\n");
  EXPECT_EQ(out, "");
  std::ostringstream o, e;
  ScriptRunner runner = Runner();
  // This input has no line break and no end, so the limit has to act while the line is being read,
  // not after.
  EXPECT_EQ(runner.RunFile("/dev/zero", o, e), 2);
  EXPECT_EQ(e.str(), engine::Log::ProgramName() + ": /dev/zero:1: the line is longer than " +
                         std::to_string(ScriptRunner::kMaxLineLength) + " characters\n");
}

}  // namespace
