#include "engine/testing/script_runner.h"

#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/file_analytics.h"
#include "engine/testing/fakes.h"

namespace engine {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

ScriptRunner::Args Split(const std::string& line) {
  ScriptRunner::Args out;
  std::istringstream in(line);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

bool ParseFloat(const std::string& s, float& v) {
  try {
    size_t used = 0;
    v = std::stof(s, &used);
    return used == s.size() && std::isfinite(v);
  } catch (...) {
    return false;
  }
}

bool ParseInt(const std::string& s, long& v) {
  try {
    size_t used = 0;
    v = std::stol(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

std::string Expect(const ScriptRunner::Args& a, size_t n, const char* usage) {
  if (a.size() != n + 1) return std::string("usage: ") + usage;
  return "";
}

}  // namespace

ScriptRunner::ScriptRunner(Runtime& rt, FakeAnalytics* analytics, FakeOsBridge* os, Hooks hooks)
    : rt_(rt), analytics_(analytics), os_(os), hooks_(std::move(hooks)) {}

void ScriptRunner::AddCommand(const std::string& name, Command command) {
  extra_[name] = std::move(command);
}

void ScriptRunner::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    rt_.Frame(kFrame);
    if (hooks_.afterFrame) hooks_.afterFrame();
  }
}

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
  std::ifstream in(path);
  if (!in) {
    err << "error " << path << ": cannot open the script\n";
    return 2;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::string error = RunLine(line, out);
    if (!error.empty()) {
      err << "error " << number << ": " << error << "\n";
      return 2;
    }
  }
  return 0;
}

std::string ScriptRunner::RunLine(const std::string& rawLine, std::ostream& out) {
  std::string line = rawLine.substr(0, rawLine.find('#'));
  Args a = Split(line);
  if (a.empty()) return "";
  const std::string& cmd = a[0];

  if (cmd == "frames" || cmd == "seconds") {
    if (auto e = Expect(a, 1, cmd == "frames" ? "frames N" : "seconds S"); !e.empty()) return e;
    if (cmd == "frames") {
      long n;
      if (!ParseInt(a[1], n) || n < 0)
        return "frames needs a whole number >= 0, got '" + a[1] + "'";
      Frames(static_cast<int>(n));
    } else {
      float s;
      if (!ParseFloat(a[1], s) || s < 0) return "seconds needs a number >= 0, got '" + a[1] + "'";
      Frames(static_cast<int>(std::lround(s * 60.0)));
    }
    return "";
  }
  if (cmd == "press" || cmd == "move") {
    if (auto e = Expect(a, 2, cmd == "press" ? "press X Y" : "move X Y"); !e.empty()) return e;
    float x, y;
    if (!ParseFloat(a[1], x) || !ParseFloat(a[2], y)) return "X and Y must be numbers (pixels)";
    if (cmd == "press")
      Press({x, y});
    else
      Move({x, y});
    return "";
  }
  if (cmd == "release") {
    if (auto e = Expect(a, 0, "release"); !e.empty()) return e;
    Release();
    return "";
  }
  if (cmd == "key") {
    if (a.size() != 2 || a[1] != "back") return "usage: key back";
    rt_.GetInput().Queue({InputEventKind::Back, pointer_});
    return "";
  }
  if (cmd == "click") {
    if (a.size() < 2) return "usage: click TARGET";
    // A handler argument may hold spaces: take the rest of the line.
    std::string target = line.substr(line.find("click") + 5);
    target.erase(0, target.find_first_not_of(" \t"));
    target.erase(target.find_last_not_of(" \t\r") + 1);
    return Click(target, out);
  }
  if (cmd == "load") {
    if (auto e = Expect(a, 1, "load SCENE"); !e.empty()) return e;
    if (!rt_.HasScene(a[1])) return "no scene named '" + a[1] + "'";
    rt_.LoadScene(a[1]);
    Frames(1);  // the load happens at the end of this frame, as in the game
    return "";
  }
  if (cmd == "scene") {
    out << "scene " << rt_.ActiveSceneName() << "\n";
    return "";
  }
  if (cmd == "set") {
    if (auto e = Expect(a, 2, "set OWNER.VALUE V"); !e.empty()) return e;
    if (!hooks_.setValue) return "this app has no process-wide values";
    return hooks_.setValue(a[1], a[2]);
  }
  if (cmd == "print") {
    if (a.size() < 2) return "usage: print TARGET";
    std::string path = line.substr(line.find("print") + 5);
    path.erase(0, path.find_first_not_of(" \t"));
    path.erase(path.find_last_not_of(" \t\r") + 1);
    Object* o = rt_.Find(path);
    if (!o) return "no object at '" + path + "'";
    Json j = DescribeForPrint(o);
    if (hooks_.describeUi) hooks_.describeUi(o, j);
    out << j.dump() << "\n";
    return "";
  }
  if (cmd == "inspect") {
    if (auto e = Expect(a, 1, "inspect CLASS"); !e.empty()) return e;
    return Inspect(a[1], out);
  }
  if (cmd == "prefs") {
    if (a.size() == 2) {
      std::string value;
      if (!hooks_.getPref) return "this app has no preferences store";
      if (hooks_.getPref(a[1], value))
        out << "prefs " << a[1] << " " << value << "\n";
      else
        out << "prefs " << a[1] << " absent\n";
      return "";
    }
    if (a.size() >= 5 && a[1] == "set") {
      if (a[3] != "int" && a[3] != "str")
        return "prefs set needs a type of int or str, got '" + a[3] + "'";
      // A string value may hold spaces.
      std::string value = line.substr(line.find(a[3], line.find(a[2]) + a[2].size()) + a[3].size());
      value.erase(0, value.find_first_not_of(" \t"));
      value.erase(value.find_last_not_of(" \t\r") + 1);
      if (!hooks_.setPref) return "this app has no preferences store";
      return hooks_.setPref(a[2], a[3], value);
    }
    return "usage: prefs KEY | prefs set KEY int|str VALUE";
  }
  if (cmd == "log") {
    for (const std::string& l : Log::TakeCaptured()) out << "log " << l << "\n";
    return "";
  }
  if (cmd == "events") {
    if (!analytics_) return "analytics are not recorded in this run";
    for (const RecordedEvent& e : analytics_->TakeEvents())
      out << EventJson(e.name, e.params) << "\n";
    return "";
  }
  if (cmd == "toasts") {
    if (!os_) return "toasts are not recorded in this run";
    for (const std::string& t : os_->TakeToasts()) out << "toast " << t << "\n";
    return "";
  }
  if (cmd == "pause" || cmd == "resume") {
    rt_.SetPaused(cmd == "pause");
    return "";
  }
  if (auto it = extra_.find(cmd); it != extra_.end()) return it->second(a, out);
  return "unknown command '" + cmd + "'";
}

std::string ScriptRunner::Click(const std::string& target, std::ostream&) {
  if (!hooks_.locateButton || !hooks_.topButtonAt) return "this app has no interface to click";
  const Object* button = nullptr;
  Vec2 centre;
  if (std::string e = hooks_.locateButton(target, button, centre); !e.empty()) return e;
  const Object* top = hooks_.topButtonAt(centre);
  if (top != button) {
    return "the topmost interactable button at the centre of '" + target + "' is " +
           (top ? "'" + top->Path() + "'" : std::string("none"));
  }
  Press(centre);
  Frames(1);
  Release();
  Frames(1);
  return "";
}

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

std::string ScriptRunner::Inspect(const std::string& cls, std::ostream& out) {
  // The live behaviour of that class: active ones first, else any.
  const Component* found = nullptr;
  rt_.ForEachObject([&](Object* o) {
    for (auto& c : o->Components()) {
      if (cls != c->ClassName()) continue;
      if (!found || (!found->IsActiveAndEnabled() && c->IsActiveAndEnabled())) found = c.get();
    }
  });
  Json j = Json::object();
  if (found) {
    FieldWriter w;
    found->Describe(w);
    j = w.Result();
  }
  if (hooks_.classValues) hooks_.classValues(cls, j);
  if (!found && j.empty()) return "no live behaviour of class '" + cls + "'";
  out << j.dump() << "\n";
  return "";
}

}  // namespace engine
