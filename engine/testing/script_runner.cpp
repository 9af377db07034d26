/*
 * Steps a headless runtime from a text script and prints what the script asks to see. RunFile
 * reads length-limited lines; RunLine cuts the comment, splits the words and passes them to the
 * row of commands_ with that name. A handler's error travels back as text, "" meaning success, and
 * the first one ends the file. Press, move, release and key just queue input, so a script has to
 * run a frame afterwards for it to take effect, while click and load run their own frames. The
 * hooks and the two fakes may be absent, so handlers test them before use.
 */
#include "engine/testing/script_runner.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "engine/core/component.h"
#include "engine/core/fields_json.h"
#include "engine/core/log.h"
#include "engine/core/parse_number.h"
#include "engine/core/runtime_host.h"
#include "engine/platform/file_analytics.h"
#include "engine/testing/fakes.h"

namespace engine {

namespace {

// A fixed step, not measured time: the same script advances the game by the same amount however
// fast the machine is.
constexpr float kFrame = 1.0f / 60.0f;

// The words of a line and where each starts; blanks are what `>>` skips.
void Split(ScriptRunner::Call& c) {
  // The starts are offsets into c.line, so the line must stay unchanged once it is split, or Rest
  // cuts at the wrong place. "  press 10 20" gives the starts 2, 8 and 11.
  size_t i = 0;
  const std::string& l = c.line;
  while (true) {
    while (i < l.size() && std::isspace(static_cast<unsigned char>(l[i]))) ++i;
    // Trailing blanks end here, before a word is added, so no empty word is stored; a blank line
    // leaves args empty.
    if (i == l.size()) break;
    size_t start = i;
    while (i < l.size() && !std::isspace(static_cast<unsigned char>(l[i]))) ++i;
    c.args.push_back(l.substr(start, i - start));
    c.starts.push_back(start);
  }
}

// A day of game time bounds what one line may run: more is a typo, and past
// an int a count of frames once wrapped to none.
constexpr long long kMaxFrames = 24LL * 60 * 60 * 60;
// The same day as kMaxFrames: 86400 s x 60 is 5184000 frames, which fits an int, so the casts in
// the two commands cannot overflow.
constexpr double kMaxSeconds = 24 * 60 * 60;

// The 1e30 bound lies below the largest float (about 3.4e38), so the narrowing cast stays in
// range. On failure v keeps its old value.
bool ParseFloat(const std::string& s, float& v) {
  double d = 0;
  if (!ParseDecimal(s, d) || std::fabs(d) > 1e30) return false;
  v = static_cast<float>(d);
  return true;
}

// End means that nothing was left to read. TooLong and Failed are kept apart from it so that a
// script cut short does not pass as one that finished.
enum class LineRead { Line, End, TooLong, Failed };

// One line of at most `limit` characters, without its newline: a file of
// one endless line (/dev/zero) is refused, not read into memory.
LineRead ReadLine(std::istream& in, std::string& line, size_t limit) {
  line.clear();
  // Reads from the buffer directly because the stream's own read functions would by default catch
  // the buffer's exception and merely set badbit, which looks much like an ordinary end.
  std::streambuf* buf = in.rdbuf();
  bool any = false;
  for (;;) {
    int ch = 0;
    try {
      ch = buf->sbumpc();
    } catch (const std::exception&) {
      // The file buffer throws on an I/O error (EIO, a disk gone): the
      // script did not end, it could not be read.
      return LineRead::Failed;
    }
    // A last line without a newline still counts as a line, and a file that ends in a newline
    // yields no extra empty one.
    if (ch == std::char_traits<char>::eof()) return any ? LineRead::Line : LineRead::End;
    any = true;
    if (ch == '\n') return LineRead::Line;
    // Tested after the newline, so a line of exactly `limit` characters passes and one more
    // character refuses it. The rest of the line stays unread, as RunFile stops there.
    if (line.size() == limit) return LineRead::TooLong;
    line += static_cast<char>(ch);
  }
}

// "" when the line has n arguments, else its row's usage.
std::string Expect(const ScriptRunner::Call& c, size_t n) {
  // args[0] is the command's name, hence the one extra: "frames 5" has two words for n = 1.
  if (c.args.size() != n + 1) return "usage: " + c.usage;
  return "";
}

}  // namespace

// The built-in commands, in the order `help` lists them (docs/scripting.md
// groups them the same way).
const ScriptRunner::BuiltIn ScriptRunner::kBuiltIns[] = {
    {"help", "help", "lists the commands", &ScriptRunner::Help},
    {"frames", "frames N", "runs N frames", &ScriptRunner::FramesCommand},
    {"seconds", "seconds S", "runs round(S x 60) frames", &ScriptRunner::SecondsCommand},
    {"press", "press X Y", "the pointer goes down at (X, Y) in the next frame",
     &ScriptRunner::PressCommand},
    {"move", "move X Y", "the pointer moves to (X, Y) in the next frame",
     &ScriptRunner::MoveCommand},
    {"release", "release", "the pointer goes up in the next frame", &ScriptRunner::ReleaseCommand},
    {"key", "key back", "the back key goes down in the next frame", &ScriptRunner::KeyCommand},
    {"click", "click TARGET", "clicks a button by path, handler:NAME or handler:NAME(ARG)",
     &ScriptRunner::ClickCommand},
    {"pause", "pause", "the application pauses, as when minimised", &ScriptRunner::PauseCommand},
    {"resume", "resume", "the application resumes", &ScriptRunner::ResumeCommand},
    {"load", "load SCENE", "loads a scene and runs the frame that builds it",
     &ScriptRunner::LoadCommand},
    {"scene", "scene", "prints the active scene", &ScriptRunner::SceneCommand},
    {"set", "set OWNER.VALUE V", "sets a process-wide value", &ScriptRunner::SetCommand},
    {"print", "print TARGET", "prints an object as one JSON line", &ScriptRunner::PrintCommand},
    {"inspect", "inspect CLASS", "prints the live behaviour of CLASS as one JSON line",
     &ScriptRunner::InspectCommand},
    {"prefs", "prefs KEY | prefs set KEY int|str VALUE", "reads or stores a preference",
     &ScriptRunner::PrefsCommand},
    {"log", "log", "prints the debug log lines since the last log", &ScriptRunner::LogCommand},
    {"events", "events", "prints the analytics events since the last events",
     &ScriptRunner::EventsCommand},
    {"toasts", "toasts", "prints the toasts since the last toasts", &ScriptRunner::ToastsCommand},
};

ScriptRunner::ScriptRunner(RuntimeHost& rt, FakeAnalytics* analytics, FakeOsBridge* os, Hooks hooks)
    : rt_(rt), analytics_(analytics), os_(os), hooks_(std::move(hooks)) {
  // Copies the table into commands_, so that built-in and added commands share one lookup and one
  // help list. Each row captures `this`, which ties it to this runner's address.
  for (const BuiltIn& b : kBuiltIns) {
    auto run = b.run;
    commands_.push_back({b.name, b.usage, b.summary, [this, run](const Call& c, std::ostream& out) {
                           return (this->*run)(c, out);
                         }});
  }
}

// Replacing in place keeps the row's position in `help` and keeps names unique, so RunLine can
// stop at the first match. RunLine holds a reference into commands_ while a handler runs, and
// adding a row there could move or overwrite the handler being executed.
void ScriptRunner::AddCommand(Command command) {
  for (Command& c : commands_) {
    if (c.name == command.name) {
      c = std::move(command);
      return;
    }
  }
  commands_.push_back(std::move(command));
}

// Keeps the blanks inside the text, which joining args would lose: Rest(1) of "click
// handler:Buy(big  pack) " is "handler:Buy(big  pack)". Dropping "\r" lets scripts with Windows
// line ends work, since ReadLine leaves it in the line.
std::string ScriptRunner::Call::Rest(size_t word) const {
  if (word >= starts.size()) return "";
  std::string rest = line.substr(starts[word]);
  rest.erase(rest.find_last_not_of(" \t\r") + 1);
  return rest;
}

// Runs nothing for zero or a negative n. The hook follows each frame, so it sees the state that
// this frame left behind.
void ScriptRunner::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    rt_.Frame(kFrame);
    if (hooks_.afterFrame) hooks_.afterFrame();
  }
}

// Remembers the position because a release and the back key take no coordinates of their own and
// are queued at the last one.
void ScriptRunner::Press(Vec2 p) {
  pointer_ = p;
  rt_.GetInput().Queue({InputEventKind::PointerDown, p});
}

void ScriptRunner::Move(Vec2 p) {
  pointer_ = p;
  rt_.GetInput().Queue({InputEventKind::PointerMove, p});
}

void ScriptRunner::Release() { rt_.GetInput().Queue({InputEventKind::PointerUp, pointer_}); }

int ScriptRunner::RunFile(const std::string& path, std::ostream& out, std::ostream& err) {
  // A folder opens as a stream that reads nothing: it once ran as an empty
  // script and passed.
  std::error_code ec;
  // The error code overload does not throw: a path that cannot be examined counts as no folder and
  // is then reported by the failed open below.
  if (std::filesystem::is_directory(path, ec)) {
    err << Log::ProgramName() << ": " << path << ": is a folder, not a script\n";
    return 2;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    err << Log::ProgramName() << ": " << path << ": cannot open the script\n";
    return 2;
  }
  std::string line;
  int number = 0;
  for (LineRead read; (read = ReadLine(in, line, kMaxLineLength)) != LineRead::End;) {
    // Counts blank and comment lines too, so the number in a message matches the one in a text
    // editor.
    ++number;
    if (read == LineRead::Failed) {
      err << "error " << path << ":" << number << ": cannot be read (" << std::strerror(errno)
          << ")\n";
      return 1;
    }
    // A line that is too long is not run at all, not even its first part, which might be a valid
    // command with a shortened argument.
    std::string error =
        read == LineRead::TooLong
            ? "the line is longer than " + std::to_string(kMaxLineLength) + " characters"
            : RunLine(line, out);
    if (!error.empty()) {
      err << Log::ProgramName() << ": " << path << ":" << number << ": " << error << "\n";
      return 2;
    }
    // The game quit (the exit dialog's quit button): its loop ends here, as
    // a window's would, and nothing after it runs.
    if (os_ && os_->quitRequested) {
      out << "quit\n";
      return 0;
    }
  }
  return 0;
}

std::string ScriptRunner::RunLine(const std::string& rawLine, std::ostream& out) {
  Call c;
  // The first '#' starts the comment wherever it stands, even within a preference's value. Without
  // one, find gives npos and substr keeps the whole line.
  c.line = rawLine.substr(0, rawLine.find('#'));
  Split(c);
  if (c.args.empty()) return "";
  for (const Command& command : commands_) {
    if (command.name != c.args[0]) continue;
    // Set before the call because Expect and the handlers build their usage error from it.
    c.usage = command.usage;
    return command.run(c, out);
  }
  return "unknown command '" + c.args[0] + "'";
}

std::string ScriptRunner::Help(const Call& c, std::ostream& out) {
  if (auto e = Expect(c, 0); !e.empty()) return e;
  // Pads to the longest usage plus two blanks, so the summaries line up. As width is at least each
  // size, the unsigned subtraction cannot wrap: with a longest usage of 39, "help" gets 39 + 2 - 4
  // = 37 blanks.
  size_t width = 0;
  for (const Command& command : commands_) width = std::max(width, command.usage.size());
  for (const Command& command : commands_)
    out << "help " << command.usage << std::string(width + 2 - command.usage.size(), ' ')
        << command.summary << "\n";
  return "";
}

std::string ScriptRunner::FramesCommand(const Call& c, std::ostream&) {
  if (auto e = Expect(c, 1); !e.empty()) return e;
  long long n = 0;
  // The range is checked on the long long, before the cast to int, so a huge count is an error and
  // not a wrapped number.
  if (!ParseWhole(c.args[1], n) || n < 0 || n > kMaxFrames) {
    return "frames needs a whole number from 0 to " + std::to_string(kMaxFrames) +
           " (a day), got '" + c.args[1] + "'";
  }
  Frames(static_cast<int>(n));
  return "";
}

std::string ScriptRunner::SecondsCommand(const Call& c, std::ostream&) {
  if (auto e = Expect(c, 1); !e.empty()) return e;
  double s = 0;
  if (!ParseDecimal(c.args[1], s) || s < 0 || s > kMaxSeconds) {
    return "seconds needs a number from 0 to " + std::to_string(static_cast<int>(kMaxSeconds)) +
           " (a day), got '" + c.args[1] + "'";
  }
  // Rounds to the nearest frame: 0.5 s runs 30 frames, 0.01 s (0.6) runs one and 0.008 s (0.48)
  // runs none.
  Frames(static_cast<int>(std::lround(s * 60.0)));
  return "";
}

namespace {

// Shared by press and move. p may be half filled when Y is bad, so callers queue nothing after an
// error.
std::string ParsePoint(const ScriptRunner::Call& c, Vec2& p) {
  if (auto e = Expect(c, 2); !e.empty()) return e;
  if (!ParseFloat(c.args[1], p.x) || !ParseFloat(c.args[2], p.y))
    return "X and Y must be numbers (pixels)";
  return "";
}

}  // namespace

std::string ScriptRunner::PressCommand(const Call& c, std::ostream&) {
  Vec2 p;
  if (auto e = ParsePoint(c, p); !e.empty()) return e;
  Press(p);
  return "";
}

std::string ScriptRunner::MoveCommand(const Call& c, std::ostream&) {
  Vec2 p;
  if (auto e = ParsePoint(c, p); !e.empty()) return e;
  Move(p);
  return "";
}

std::string ScriptRunner::ReleaseCommand(const Call& c, std::ostream&) {
  if (auto e = Expect(c, 0); !e.empty()) return e;
  Release();
  return "";
}

std::string ScriptRunner::KeyCommand(const Call& c, std::ostream&) {
  if (c.args.size() != 2 || c.args[1] != "back") return "usage: " + c.usage;
  rt_.GetInput().Queue({InputEventKind::Back, pointer_});
  return "";
}

std::string ScriptRunner::ClickCommand(const Call& c, std::ostream&) {
  if (c.args.size() < 2) return "usage: " + c.usage;
  // A handler argument may hold spaces: the target is the rest of the line.
  const std::string target = c.Rest(1);
  if (!hooks_.locateButton || !hooks_.topButtonAt) return "this app has no interface to click";
  const Object* button = nullptr;
  Vec2 centre;
  if (std::string e = hooks_.locateButton(target, button, centre); !e.empty()) return e;
  // A player's click would land on whatever lies on top, so a covered button is an error that
  // names the one in front, instead of a press that reaches another button.
  const Object* top = hooks_.topButtonAt(centre);
  if (top != button) {
    return "the topmost interactable button at the centre of '" + target + "' is " +
           (top ? "'" + top->Path() + "'" : std::string("none"));
  }
  // Down and up get a frame each, so the game sees the button held for one frame, and the up event
  // has been queued for the second frame before the line returns. The pointer stays at the centre
  // afterwards.
  Press(centre);
  Frames(1);
  Release();
  Frames(1);
  return "";
}

std::string ScriptRunner::PauseCommand(const Call& c, std::ostream&) {
  if (auto e = Expect(c, 0); !e.empty()) return e;
  rt_.SetPaused(true);
  return "";
}

std::string ScriptRunner::ResumeCommand(const Call& c, std::ostream&) {
  if (auto e = Expect(c, 0); !e.empty()) return e;
  rt_.SetPaused(false);
  return "";
}

std::string ScriptRunner::LoadCommand(const Call& c, std::ostream&) {
  if (auto e = Expect(c, 1); !e.empty()) return e;
  // Checked first, so an unknown name fails without running a frame or changing the scene.
  if (!rt_.HasScene(c.args[1])) return "no scene named '" + c.args[1] + "'";
  rt_.LoadScene(c.args[1]);
  Frames(1);  // the load happens at the end of this frame, as in the game
  return "";
}

std::string ScriptRunner::SceneCommand(const Call& c, std::ostream& out) {
  if (auto e = Expect(c, 0); !e.empty()) return e;
  out << "scene " << rt_.ActiveSceneName() << "\n";
  return "";
}

std::string ScriptRunner::SetCommand(const Call& c, std::ostream&) {
  // The value is a single word here: one with blanks gives a usage error, unlike in `prefs set`.
  if (auto e = Expect(c, 2); !e.empty()) return e;
  if (!hooks_.setValue) return "this app has no process-wide values";
  return hooks_.setValue(c.args[1], c.args[2]);
}

std::string ScriptRunner::PrintCommand(const Call& c, std::ostream& out) {
  if (c.args.size() < 2) return "usage: " + c.usage;
  // The rest of the line, since an object's path may hold spaces.
  const std::string path = c.Rest(1);
  Object* o = rt_.Find(path);
  if (!o) return "no object at '" + path + "'";
  Json j = DescribeForPrint(o);
  if (hooks_.describeUi) hooks_.describeUi(o, j);
  out << j.dump() << "\n";
  return "";
}

std::string ScriptRunner::PrefsCommand(const Call& c, std::ostream& out) {
  const Args& a = c.args;
  // Two words are a read, even "prefs set", which looks up a key called "set".
  if (a.size() == 2) {
    std::string value;
    if (!hooks_.getPref) return "this app has no preferences store";
    if (hooks_.getPref(a[1], value))
      out << "prefs " << a[1] << " " << value << "\n";
    else
      out << "prefs " << a[1] << " absent\n";
    return "";
  }
  // "prefs set title str red fox" has six words and stores "red fox". With four words the value is
  // missing and the usage is returned.
  if (a.size() >= 5 && a[1] == "set") {
    if (a[3] != "int" && a[3] != "str")
      return "prefs set needs a type of int or str, got '" + a[3] + "'";
    if (!hooks_.setPref) return "this app has no preferences store";
    return hooks_.setPref(a[2], a[3], c.Rest(4));  // a string value may hold spaces
  }
  return "usage: " + c.usage;
}

std::string ScriptRunner::LogCommand(const Call& c, std::ostream& out) {
  if (auto e = Expect(c, 0); !e.empty()) return e;
  for (const std::string& l : Log::TakeCaptured()) out << "log " << l << "\n";
  return "";
}

std::string ScriptRunner::EventsCommand(const Call& c, std::ostream& out) {
  if (auto e = Expect(c, 0); !e.empty()) return e;
  if (!analytics_) return "analytics are not recorded in this run";
  // Taking the events empties the recorder, so each is printed once and a second `events` straight
  // after prints nothing.
  for (const RecordedEvent& e : analytics_->TakeEvents())
    out << EventJson(e.name, e.params) << "\n";
  return "";
}

std::string ScriptRunner::ToastsCommand(const Call& c, std::ostream& out) {
  if (auto e = Expect(c, 0); !e.empty()) return e;
  if (!os_) return "toasts are not recorded in this run";
  for (const std::string& t : os_->TakeToasts()) out << "toast " << t << "\n";
  return "";
}

// The JSON type keeps insertion order, so the order of these assignments is the order of the
// printed keys; moving one changes the output that scripts are compared with.
ScriptRunner::Json ScriptRunner::DescribeForPrint(const Object* o) {
  Json j;
  j["name"] = o->Name();
  j["path"] = o->Path();
  j["activeSelf"] = o->ActiveSelf();
  j["activeInHierarchy"] = o->ActiveInHierarchy();
  Vec3 p = o->GetTransform().Position();
  Vec3 s = o->GetTransform().LocalScale();
  j["position"] = {p.x, p.y, p.z};
  j["localScale"] = {s.x, s.y, s.z};
  return j;
}

std::string ScriptRunner::InspectCommand(const Call& c, std::ostream& out) {
  if (auto e = Expect(c, 1); !e.empty()) return e;
  const std::string& cls = c.args[1];
  // The live behaviour of that class: active ones first, else any.
  const Component* found = nullptr;
  // The walk visits all objects. The first match is held and gives way just once, to an active
  // one: of a disabled A, an enabled B and an enabled C, B is printed.
  rt_.ForEachObject([&](Object* o) {
    for (auto& component : o->Components()) {
      if (cls != component->ClassName()) continue;
      if (!found || (!found->IsActiveAndEnabled() && component->IsActiveAndEnabled()))
        found = component.get();
    }
  });
  // Starts as an empty object, not null, so the hook has something to add to when no behaviour is
  // live.
  Json j = Json::object();
  if (found) {
    FieldWriter w;
    found->Describe(w);
    j = w.Written().value;
  }
  if (hooks_.classValues) hooks_.classValues(cls, j);
  // Tested after the hook, because a class without a live behaviour can still have class-wide
  // values to print.
  if (!found && j.empty()) return "no live behaviour of class '" + cls + "'";
  out << j.dump() << "\n";
  return "";
}

}  // namespace engine
