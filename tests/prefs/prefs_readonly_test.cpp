// A save that can be read but not written is read and played with, and the
// player is told that progress will not be kept; only a file that is really
// damaged is ever moved aside. The cases run as an unprivileged user (a
// child process drops root), since root may write a file whatever its mode.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"
#include "tests/prefs/temp_dir.h"

using engine::PrefsStore;

namespace {

constexpr uid_t kNobody = 65534;

// Runs `body` as a user that file modes apply to (the folder and its files
// become that user's); true when it passed.
bool AsUnprivileged(const TempDir& dir, const std::function<void()>& body) {
  pid_t pid = fork();
  if (pid == 0) {
    if (geteuid() == 0) {
      bool owned = chown(dir.Path().c_str(), kNobody, kNobody) == 0;
      for (const std::string& name : dir.Matching(""))
        owned = owned && chown(dir.File(name).c_str(), kNobody, kNobody) == 0;
      if (!owned || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    }
    body();
    _exit(testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Lock {
  const char* name;
  std::function<void(const TempDir&, const std::string& path)> apply;
};

class ReadOnlySave : public testing::TestWithParam<Lock> {};

TEST_P(ReadOnlySave, IsReadAndPlayedWithAndNothingIsMovedAside) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  {
    PrefsStore s(path);
    s.SetInt("SSCoins", 77);
    s.SetString("SSstars0", "3210");
  }
  const std::string before = ReadBytes(path);
  GetParam().apply(dir, path);
  EXPECT_TRUE(AsUnprivileged(dir, [&] {
    engine::Log::SetEcho(false);
    engine::Log::TakeCaptured();
    PrefsStore s(path);
    EXPECT_FALSE(s.Persistent());
    EXPECT_NE(s.Warning().find("'" + path + "'"), std::string::npos) << s.Warning();
    EXPECT_NE(s.Warning().find("will not be kept"), std::string::npos) << s.Warning();
    EXPECT_EQ(s.GetInt("SSCoins"), 77);
    EXPECT_EQ(s.GetString("SSstars0"), "3210");
    s.SetInt("SSCoins", 90);  // this session plays on from what was saved
    EXPECT_EQ(s.GetInt("SSCoins"), 90);
    auto lines = engine::Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u) << "said once";
    EXPECT_NE(lines[0].find(s.Warning()), std::string::npos) << lines[0];
  }));
  ::chmod(dir.Path().c_str(), 0700);
  EXPECT_TRUE(dir.Matching("prefs.db.corrupt-").empty());
  EXPECT_TRUE(ReadBytes(path) == before) << "the save is left as it was";
}

INSTANTIATE_TEST_SUITE_P(Locks, ReadOnlySave,
                         testing::Values(Lock{"ReadOnlyFile",
                                              [](const TempDir&, const std::string& p) {
                                                ASSERT_EQ(::chmod(p.c_str(), 0444), 0);
                                              }},
                                         Lock{"ReadOnlyFolder",
                                              [](const TempDir& d, const std::string&) {
                                                ASSERT_EQ(::chmod(d.Path().c_str(), 0555), 0);
                                              }}),
                         [](const testing::TestParamInfo<Lock>& test) { return test.param.name; });

TEST(ReadOnlySave, AnUnreadableSaveIsNotMovedAside) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  {
    PrefsStore s(path);
    s.SetInt("SSCoins", 77);
  }
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  EXPECT_TRUE(AsUnprivileged(dir, [&] {
    engine::Log::SetEcho(false);
    PrefsStore s(path);
    EXPECT_FALSE(s.Persistent());
    EXPECT_NE(s.Warning().find("will not be kept"), std::string::npos) << s.Warning();
    s.SetInt("SSCoins", 5);
    EXPECT_EQ(s.GetInt("SSCoins"), 5);
  }));
  EXPECT_TRUE(dir.Matching("prefs.db.corrupt-").empty());
  ::chmod(path.c_str(), 0600);
  PrefsStore again(path);
  EXPECT_EQ(again.GetInt("SSCoins"), 77);
}

TEST(ReadOnlySave, AHealthyWritableSaveHasNoWarning) {
  TempDir dir;
  PrefsStore s(dir.File("prefs.db"));
  EXPECT_TRUE(s.Persistent());
  EXPECT_EQ(s.Warning(), "");
}

}  // namespace
