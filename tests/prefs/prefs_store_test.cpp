// What the store keeps, across reopening the file, and the facade over it.
#include "engine/prefs/prefs_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/data_dir.h"
#include "engine/prefs/prefs.h"
#include "tests/prefs/temp_dir.h"

using engine::Prefs;
using engine::PrefsStore;

namespace {

// Keys and texts that would break SQL built by concatenation, or text
// handling that stops at a NUL or mangles UTF-8.
const std::string kAwkwardKey = "x'); DROP TABLE prefs; --";
// The NUL is added as a char of its own, because building a std::string from a literal stops at
// the first NUL.
const std::string kAwkwardText =
    std::string("caf\xc3\xa9 \"quoted\" 'single'\n") + '\0' + "after nul";

void WriteSample(PrefsStore& s) {
  s.SetInt("SSCoins", 1234);
  s.SetInt("min", INT32_MIN);
  s.SetInt("max", INT32_MAX);
  s.SetString("LvlStarData0", "3020");
  s.SetString("empty", "");
  s.SetString(kAwkwardKey, kAwkwardText);
  s.SetInt("replaced", 1);
  // Same key, other type: the text must take the integer's place and not stand beside it.
  s.SetString("replaced", "now text");
  s.SetInt("gone", 5);
  s.DeleteKey("gone");
}

void ExpectSample(const PrefsStore& s) {
  // The defaults given here differ from the stored values, so a lost key cannot pass for a kept
  // one.
  EXPECT_EQ(s.GetInt("SSCoins", -1), 1234);
  EXPECT_EQ(s.GetInt("min", 0), INT32_MIN);
  EXPECT_EQ(s.GetInt("max", 0), INT32_MAX);
  EXPECT_EQ(s.GetString("LvlStarData0", "?"), "3020");
  EXPECT_TRUE(s.HasKey("empty"));
  EXPECT_EQ(s.GetString("empty", "?"), "");
  EXPECT_EQ(s.GetString(kAwkwardKey), kAwkwardText);
  EXPECT_EQ(s.GetString("replaced"), "now text");
  // A key holding the other type reads as its default.
  EXPECT_EQ(s.GetInt("replaced", -7), -7);
  EXPECT_EQ(s.GetString("SSCoins", "dflt"), "dflt");
  EXPECT_FALSE(s.HasKey("gone"));
  EXPECT_EQ(s.GetInt("gone", 42), 42);
  // Eight keys were written; one was deleted, and the one written twice counts once, which leaves
  // seven.
  EXPECT_EQ(s.Entries().size(), 7u);
}

TEST(PrefsStore, ValuesSurviveReopeningTheFile) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  {
    PrefsStore s(path);
    EXPECT_TRUE(s.Persistent());
    WriteSample(s);
    ExpectSample(s);
  }
  // The first store is destroyed by now, so the values checked next have to come from the file.
  PrefsStore reopened(path);
  ExpectSample(reopened);
  reopened.DeleteAll();
  EXPECT_TRUE(reopened.Entries().empty());
  EXPECT_FALSE(reopened.HasKey("SSCoins"));
}

TEST(PrefsStore, MemoryStoresAreSeparateAndNotPersistent) {
  PrefsStore a(PrefsStore::kMemory);
  // Both stores get the same kMemory argument, and still what is written to one must not show in
  // the other.
  PrefsStore b(PrefsStore::kMemory);
  WriteSample(a);
  ExpectSample(a);
  EXPECT_FALSE(a.Persistent());
  EXPECT_TRUE(b.Entries().empty());
}

TEST(PrefsStore, EntriesListsEveryKeyInOrderWithItsType) {
  PrefsStore s(PrefsStore::kMemory);
  // Written as b and then a, so that a list in insertion order would fail.
  s.SetString("b", "text");
  s.SetInt("a", -3);
  auto entries = s.Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].first, "a");
  EXPECT_TRUE(entries[0].second.isInt);
  EXPECT_EQ(entries[0].second.intValue, -3);
  EXPECT_EQ(entries[1].first, "b");
  EXPECT_FALSE(entries[1].second.isInt);
  EXPECT_EQ(entries[1].second.text, "text");
}

// A transaction's writes are read back at once but reach the file only when
// the outermost scope ends; a scope inside another joins it, and a DeleteAll
// in it drops what came before in the same commit.
TEST(PrefsStore, TransactionsCommitWhenTheOutermostScopeEnds) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  PrefsStore s(path);
  PrefsStore other(path);  // what a second look at the file sees
  s.SetInt("SSCoins", 6000);
  {
    PrefsStore::Transaction outer(s);
    s.SetInt("SSCoins", 1000);
    {
      PrefsStore::Transaction inner(s);
      s.SetString("SSBS1", "unlk");
      s.DeleteKey("missing");
    }
    EXPECT_EQ(s.GetInt("SSCoins"), 1000);
    EXPECT_EQ(s.GetString("SSBS1"), "unlk");
    EXPECT_EQ(s.Entries().size(), 2u);
    EXPECT_EQ(other.GetInt("SSCoins"), 6000) << "committed before the outer scope ended";
    EXPECT_FALSE(other.HasKey("SSBS1"));
  }
  EXPECT_EQ(other.GetInt("SSCoins"), 1000);
  EXPECT_EQ(other.GetString("SSBS1"), "unlk");
  EXPECT_FALSE(s.Unsaved());
  {
    PrefsStore::Transaction deed(s);
    s.DeleteAll();
    s.SetInt("SSCh", 2);
    EXPECT_FALSE(s.HasKey("SSCoins"));
    EXPECT_EQ(other.GetInt("SSCoins"), 1000);
  }
  ASSERT_EQ(other.Entries().size(), 1u);
  EXPECT_EQ(other.GetInt("SSCh"), 2);
}

// A value longer than any the game writes (a hostile file's 16 MB star
// string) is found at the open and reads as absent all session, so that no
// read copies it out again; a write of the game's replaces it.
TEST(PrefsStore, AValueFarLongerThanTheGamesReadsAsAbsent) {
  engine::Log::SetEcho(false);
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  {
    PrefsStore s(path);
    s.SetString("LvlStarData0", std::string(size_t{16} << 20, '3'));
    s.SetString("LvlStarData1", std::string(70, '2'));
  }
  PrefsStore s(path);
  EXPECT_FALSE(s.HasKey("LvlStarData0"));
  EXPECT_EQ(s.GetString("LvlStarData0", "none"), "none");
  ASSERT_EQ(s.Entries().size(), 1u);
  EXPECT_EQ(s.GetString("LvlStarData1"), std::string(70, '2'));
  s.SetString("LvlStarData0", "3");
  EXPECT_EQ(s.GetString("LvlStarData0"), "3");
  PrefsStore again(path);
  EXPECT_EQ(again.GetString("LvlStarData0"), "3");
}

TEST(PrefsFacade, GoesToTheStoreInUse) {
  PrefsStore first(PrefsStore::kMemory);
  PrefsStore second(PrefsStore::kMemory);
  Prefs::Use(&first);
  Prefs::SetInt("SSCoins", 10);
  Prefs::SetString("WCBonus", "true");
  Prefs::Use(&second);
  EXPECT_FALSE(Prefs::HasKey("SSCoins"));
  Prefs::SetInt("SSCoins", 20);
  // Detached before the two local stores are destroyed, so the facade is not left pointing at one
  // of them.
  Prefs::Use(nullptr);
  EXPECT_EQ(first.GetInt("SSCoins"), 10);
  EXPECT_EQ(first.GetString("WCBonus"), "true");
  EXPECT_EQ(second.GetInt("SSCoins"), 20);
}

TEST(PrefsFacade, WithoutAStoreKeepsValuesInMemoryAndSaysSo) {
  engine::Log::SetEcho(false);
  engine::Log::TakeCaptured();
  Prefs::Use(nullptr);
  Prefs::SetInt("early", 3);
  EXPECT_EQ(Prefs::GetInt("early"), 3);
  auto lines = engine::Log::TakeCaptured();
  // Only the first use of the session store says so; other tests may have
  // touched it first.
  EXPECT_LE(lines.size(), 1u);
  for (const auto& l : lines) EXPECT_NE(l.find("in memory only"), std::string::npos) << l;
  // The session store is shared with the other tests of this process, so the key is taken out
  // again.
  Prefs::DeleteKey("early");
}

// Restores an environment variable when the test ends.
class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name_(name) {
    const char* v = std::getenv(name);
    // An unset variable and an empty one are different states, and the destructor has to bring
    // back the right one.
    had_ = v != nullptr;
    // Copied, because a later setenv or unsetenv may invalidate the pointer getenv returned.
    if (had_) old_ = v;
  }
  ~EnvGuard() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }
  void Set(const char* v) { v ? setenv(name_, v, 1) : unsetenv(name_); }

 private:
  // Just the pointer is kept, so the name must outlive the guard; the string literals used below
  // do.
  const char* name_;
  bool had_ = false;
  std::string old_;
};

TEST(DataDir, FollowsXdgDataHomeOnlyWhenAbsolute) {
  EnvGuard xdg("XDG_DATA_HOME");
  EnvGuard home("HOME");
  home.Set("/home/player");
  struct Case {
    const char* xdg;
    const char* expected;
  } cases[] = {
      {"/data/xdg", "/data/xdg/skarnel"},
      {"relative/dir", "/home/player/.local/share/skarnel"},
      {"", "/home/player/.local/share/skarnel"},
      {nullptr, "/home/player/.local/share/skarnel"},
  };
  for (const Case& c : cases) {
    xdg.Set(c.xdg);
    EXPECT_EQ(engine::DefaultDataDir("skarnel"), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST(DataDir, EnsureDirCreatesParentsAndExplainsFailure) {
  TempDir dir;
  const std::string nested = dir.File("a/b/c");
  std::string error;
  EXPECT_TRUE(engine::EnsureDir(nested, &error)) << error;
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  EXPECT_TRUE(engine::EnsureDir(nested, &error)) << "an existing folder is fine";

  WriteBytes(dir.File("file"), "x");
  // Two ways to be blocked: the path itself is a plain file, or its parent is.
  for (const std::string& blocked : {dir.File("file"), dir.File("file/sub")}) {
    // Cleared so that the text checked below comes from this call and not the previous one.
    error.clear();
    EXPECT_FALSE(engine::EnsureDir(blocked, &error));
    EXPECT_NE(error.find(blocked), std::string::npos) << error;
  }
}

}  // namespace
