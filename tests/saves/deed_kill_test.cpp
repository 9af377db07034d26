// Every deed that changes coins, chances, stars or unlocks is one commit.
// Each flow is played as a QA script on the real game over a real save
// file, once through to count its commits, then once per commit with the
// game killed just before that commit (and once per commit with that commit
// and every later one refused, as a full disk refuses them); each time the
// game is started again on what the file holds and the save must hold the
// deed whole or not at all. A new deed that forgets its transaction fails
// here.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/harness.h"
#include "engine/core/log.h"
#include "engine/platform/stored_notifications.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_store.h"

namespace {

namespace fs = std::filesystem;
using Save = std::map<std::string, std::string>;  // key -> value as text

// The commits every connection of this process makes, counted by a hook
// SQLite installs on each connection as it opens.
enum class Stop { Never, Kill, Refuse };
Stop stopMode = Stop::Never;
int stopAt = -1;  // the commit, counted from 0, where the stop falls
int commits = 0;
constexpr int kKilled = 42;

int OnCommit(void*) {
  const int n = commits++;
  if (n < stopAt || stopMode == Stop::Never) return 0;
  if (stopMode == Stop::Kill) _exit(kKilled);  // before the commit reaches the file
  return 1;                                    // refused: SQLite rolls it back
}

int HookConnection(sqlite3* db, const char**, const sqlite3_api_routines*) {
  sqlite3_commit_hook(db, OnCommit, nullptr);
  return SQLITE_OK;
}

// Runs `body` in a child process and returns what it wrote to the pipe and
// its exit status.
std::pair<std::string, int> InChild(const std::function<void(FILE*)>& body) {
  int fds[2];
  if (pipe(fds) != 0) return {"", -1};
  fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    FILE* out = fdopen(fds[1], "w");
    body(out);
    fflush(out);
    _exit(0);
  }
  close(fds[1]);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
    text.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return {text, WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)};
}

app::Options GameOn(const fs::path& dir) {
  app::Options o;
  o.headless = true;
  o.dataDir = dir.string();
  o.seed = 11;
  return o;
}

// Plays `script` from the start of the game; prints the number of commits.
void Play(const fs::path& dir, const fs::path& script, FILE* out) {
  engine::Log::SetEcho(false);
  // A refused commit is said on stderr, as the player's terminal would show.
  if (!std::freopen("/dev/null", "w", stderr)) _exit(5);
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(HookConnection));
  std::ostringstream sink;
  {
    app::App game(GameOn(dir));
    if (!game.Ok()) _exit(3);
    game.Boot();
    if (app::RunScript(game, script.string(), sink, sink) != 0) {
      std::fprintf(out, "script failed: %s", sink.str().c_str());
      fflush(out);
      _exit(4);
    }
  }
  std::fprintf(out, "%d", commits);
}

// Starts the game again on what the file holds and reads the save back.
Save Restart(const fs::path& dir) {
  auto [text, status] = InChild([&](FILE* out) {
    engine::Log::SetEcho(false);
    app::App game(GameOn(dir));
    if (!game.Ok()) _exit(3);
    for (const auto& [k, v] : engine::Prefs::Current().Entries())
      std::fprintf(out, "%s=%s\n", k.c_str(),
                   v.isInt ? std::to_string(v.intValue).c_str() : v.text.c_str());
    // The schedule too, as "notification <id>" = its status.
    for (const auto& n : game.Notifications()->Entries())
      std::fprintf(out, "notification %d=%s\n", n.id, engine::StatusName(n.status));
  });
  EXPECT_EQ(status, 0) << "the restart failed";
  Save save;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    auto eq = line.find('=');
    if (eq != std::string::npos) save[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return save;
}

std::string Value(const Save& s, const std::string& key, const std::string& absent = "") {
  auto it = s.find(key);
  return it == s.end() ? absent : it->second;
}

struct Flow {
  const char* name;
  Save start;          // the save the flow begins on
  const char* sql;     // run on the starting save after it is written
  const char* script;  // the flow as a player plays it
  // The keys the deed changes, and what the finished deed leaves in them;
  // a save must hold all of these or none (what the starting save holds).
  Save done;
};

void PrintTo(const Flow& flow, std::ostream* os) { *os << flow.name; }

std::string Describe(const Save& s, const Save& keys) {
  std::string text;
  for (const auto& [k, v] : keys) text += k + "=" + Value(s, k, "(absent)") + " ";
  return text;
}

// "" when the save holds the deed whole (`done`) or not at all (`before`).
std::string HalfDone(const Flow& flow, const Save& before, const Save& save) {
  bool all = true, none = true;
  for (const auto& [k, v] : flow.done) {
    all = all && Value(save, k) == v;
    none = none && Value(save, k) == Value(before, k);
  }
  if (Value(save, "SpinPrize") != "") return "a spin's record outlived the restart";
  return all || none ? "" : "half done: " + Describe(save, flow.done);
}

const std::string kWonStars = "003" + std::string(67, '0');

// The deeds, each from a save that can afford it. Each script starts on the
// start-up screen; the menu opens a second later on the page in currentid.
const Flow kFlows[] = {
    {"a theme bought",
     {{"SSCoins", "6000"}, {"WCBonus", "true"}},
     "",
     "set MenuManager.currentid 1\nseconds 1.5\nclick handler:OnThemeBuywithCoinsClick(1)\n"
     "frames 2\n",
     {{"SSCoins", "1000"}, {"SSBS1", "unlk"}}},
    {"a chance bought",
     {{"SSCoins", "600"}, {"WCBonus", "true"}},
     "",
     "set MenuManager.currentid 4\nseconds 1.5\nclick handler:OnBuyChanceClick()\nframes 2\n",
     {{"SSCoins", "100"}, {"SSCh", "1"}}},
    {"a wheel spin",
     {{"SSCoins", "0"}, {"SSCh", "1"}, {"WCBonus", "true"}},
     "",
     "set MenuManager.currentid 4\nseconds 1.5\nclick handler:OnSpinClick()\nseconds 21\n",
     {{"SSCoins", "10"}, {"SSCh", "0"}}},
    {"a level won",
     {{"SSCoins", "100"}, {"SlingThemeLvl0", "2"}, {"WCBonus", "true"}},
     "",
     "seconds 1.5\nset LevelManager.currenttheme 0\nset LevelManager.currentlevelid 2\n"
     "load GamePlay\nframes 1\nshoot -0.38 2.07\nseconds 1.5\nshoot 0 2.07\nseconds 1.5\n"
     "shoot 0.38 2.07\nseconds 1\n",
     {{"SSCoins", "280"}, {"SlingThemeLvl0", "3"}, {"LvlStarData0", kWonStars}}},
    {"a watched video",
     {{"SSCoins", "0"}, {"WCBonus", "true"}},
     "",
     "set MenuManager.currentid 4\nseconds 1.5\nads available yes\n"
     "click handler:OnWatchVideoGetChanceClick()\nads reward\nframes 2\n",
     {{"SSCh", "2"}}},
    {"the welcome bonus",
     {},
     "",
     "seconds 1.5\nclick handler:OnClaimClick()\nframes 2\n",
     {{"SSCoins", "500"}}},
    // The reminder at the start: one shown (due in the past), and one due
    // years ahead (a launch with the clock set forward), each cancelled and
    // replaced by one 48 h ahead.
    {"a shown reminder replaced",
     {{"NotifyId", "5"}, {"WCBonus", "true"}},
     "INSERT INTO notifications VALUES(5, 'channel_id', 'Skarnel!', 'Hurry up!', 'icon_0', "
     "'icon_1', 1000, 0, 1);",
     "frames 2\n",
     {{"NotifyId", "6"}, {"notification 5", ""}, {"notification 6", "scheduled"}}},
    {"a far reminder replaced",
     {{"NotifyId", "5"}, {"WCBonus", "true"}},
     "INSERT INTO notifications VALUES(5, 'channel_id', 'Skarnel!', 'Hurry up!', 'icon_0', "
     "'icon_1', strftime('%s', 'now') + 157680000, 0, 0);",
     "frames 2\n",
     {{"NotifyId", "6"}, {"notification 5", ""}, {"notification 6", "scheduled"}}},
};

class DeedKill : public testing::TestWithParam<Flow> {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "skarnel-deeds-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    root_ = pattern;
    script_ = root_ / "flow.txt";
    std::ofstream(script_) << GetParam().script;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // A fresh data folder holding the flow's starting save.
  fs::path Fresh() {
    fs::path dir = root_ / ("run" + std::to_string(runs_++));
    fs::create_directories(dir);
    engine::Log::SetEcho(false);
    engine::PrefsStore store((dir / "prefs.db").string());
    if (*GetParam().sql) {
      sqlite3* db = nullptr;
      EXPECT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &db), SQLITE_OK);
      EXPECT_EQ(sqlite3_exec(db, GetParam().sql, nullptr, nullptr, nullptr), SQLITE_OK)
          << sqlite3_errmsg(db);
      sqlite3_close(db);
    }
    for (const auto& [k, v] : GetParam().start) {
      bool number = !v.empty() && v.find_first_not_of("-0123456789") == std::string::npos;
      if (number) {
        store.SetInt(k, std::stoi(v));
      } else {
        store.SetString(k, v);
      }
    }
    return dir;
  }

  // Plays the flow, stopping at commit `at` as `mode` says; returns the
  // commits counted when it played to the end.
  int PlayStopping(const fs::path& dir, Stop mode, int at) {
    auto [text, status] = InChild([&](FILE* out) {
      stopMode = mode;
      stopAt = at;
      Play(dir, script_, out);
    });
    if (mode == Stop::Kill && status == kKilled) return -1;
    EXPECT_EQ(status, 0) << text;
    return status == 0 ? std::stoi(text) : -1;
  }

  fs::path root_, script_;
  int runs_ = 0;
};

TEST_P(DeedKill, LeavesTheDeedWholeOrUndoneAtEveryCommit) {
  const Flow& flow = GetParam();
  fs::path dir = Fresh();
  const int total = PlayStopping(dir, Stop::Never, -1);
  ASSERT_GT(total, 0);
  Save end = Restart(dir);
  for (const auto& [k, v] : flow.done)
    EXPECT_EQ(Value(end, k), v) << flow.name << ": the flow played through left " << k;

  // The save as it was, read the way every stop's is.
  const Save before = Restart(Fresh());
  int half = 0;
  for (Stop mode : {Stop::Kill, Stop::Refuse}) {
    for (int at = 0; at < total; ++at) {
      fs::path run = Fresh();
      PlayStopping(run, mode, at);
      std::string problem = HalfDone(flow, before, Restart(run));
      if (!problem.empty()) {
        ++half;
        ADD_FAILURE() << flow.name << ", "
                      << (mode == Stop::Kill ? "killed before" : "refused from") << " commit " << at
                      << " of " << total << ": " << problem;
      }
    }
  }
  std::printf("%s: %d commits, %d kills, %d refusals, %d half-written\n", flow.name, total, total,
              total, half);
}

// The disk refuses every commit from the middle of a session on: the
// player is told once, the game plays on with what it holds in memory, and
// what it held is written once the disk takes commits again.
TEST(SavingStops, ThePlayerIsToldOnceAndTheHeldValuesAreWrittenLater) {
  std::string pattern = (fs::temp_directory_path() / "skarnel-deeds-XXXXXX").string();
  ASSERT_TRUE(mkdtemp(pattern.data()));
  const fs::path dir = pattern;
  {
    engine::PrefsStore store((dir / "prefs.db").string());
    store.SetInt("SSCoins", 1600);
    store.SetString("WCBonus", "true");
  }
  auto [text, status] = InChild([&](FILE* out) {
    engine::Log::SetEcho(false);
    if (!std::freopen("/dev/null", "w", stderr)) _exit(5);
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(HookConnection));
    app::App game(GameOn(dir));
    game.Boot();
    auto run = [&](const std::string& lines) {
      std::ofstream(dir / "part.txt") << lines;
      std::ostringstream sink;
      app::RunScript(game, (dir / "part.txt").string(), sink, sink);
      return sink.str();
    };
    run("set MenuManager.currentid 4\nseconds 1.5\ntoasts\n");
    stopMode = Stop::Refuse;
    stopAt = 0;
    std::string played =
        run("click handler:OnBuyChanceClick()\nframes 1\nclick handler:OnBuyChanceClick()\n"
            "seconds 5\ntoasts\nprefs SSCoins\n");
    std::fprintf(out, "%s", played.c_str());
    {
      engine::PrefsStore file((dir / "prefs.db").string());
      std::fprintf(out, "file before: %d\n", file.GetInt("SSCoins"));
    }
    stopMode = Stop::Never;
    run("seconds 3\n");
    engine::PrefsStore file((dir / "prefs.db").string());
    std::fprintf(out, "file after: %d %d\n", file.GetInt("SSCoins"), file.GetInt("SSCh"));
  });
  std::error_code ec;
  fs::remove_all(dir, ec);
  ASSERT_EQ(status, 0) << text;
  size_t toasts = 0;
  for (size_t at = 0; (at = text.find("toast Progress can't be saved this time", at)) != text.npos;
       ++at)
    ++toasts;
  EXPECT_EQ(toasts, 1u) << text;
  EXPECT_NE(text.find("prefs SSCoins 600"), text.npos) << "the session lost its values: " << text;
  EXPECT_NE(text.find("file before: 1600"), text.npos) << text;
  EXPECT_NE(text.find("file after: 600 2"), text.npos)
      << "the held values were not written: " << text;
}

INSTANTIATE_TEST_SUITE_P(Deeds, DeedKill, testing::ValuesIn(kFlows),
                         [](const testing::TestParamInfo<Flow>& test) {
                           std::string name;
                           for (const char* c = test.param.name; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

}  // namespace
