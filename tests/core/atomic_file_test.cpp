// Rewriting a file whole: a reader sees the old contents or the new ones,
// never a torn or empty file, and nothing is left behind beside it.
#include "engine/core/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/prefs/temp_dir.h"

using engine::AtomicFile;
using engine::WriteFileAtomically;

namespace {

std::vector<std::string> Names(const TempDir& dir) { return dir.Matching(""); }

TEST(AtomicFile, ReplacesTheOldFileWholeAndLeavesNothingBeside) {
  TempDir dir;
  std::string path = dir.File("level01.json");
  WriteBytes(path, "the old level, longer than the new one");
  EXPECT_EQ(WriteFileAtomically(path, "new"), "");
  EXPECT_EQ(ReadBytes(path), "new");
  EXPECT_EQ(Names(dir), std::vector<std::string>{"level01.json"});
}

TEST(AtomicFile, AWriteNeverCommittedLeavesTheOldFileAsItWas) {
  TempDir dir;
  std::string path = dir.File("shot.png");
  WriteBytes(path, "old picture");
  {
    AtomicFile file(path);
    ASSERT_EQ(file.Error(), "");
    file.Write("half a new pic");
    // While it is written the old file is what a reader sees.
    EXPECT_EQ(ReadBytes(path), "old picture");
  }  // dropped: a crash or an error before Commit
  EXPECT_EQ(ReadBytes(path), "old picture");
  EXPECT_EQ(Names(dir), std::vector<std::string>{"shot.png"});
}

TEST(AtomicFile, AFailedWriteIsRefusedAtCommit) {
  TempDir dir;
  std::string path = dir.File("sheet.png");
  WriteBytes(path, "old");
  AtomicFile file(path);
  file.Write("part");
  file.Fail("the image ended early");
  EXPECT_NE(file.Commit().find("the image ended early"), std::string::npos);
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(Names(dir), std::vector<std::string>{"sheet.png"});
}

// Two writers of one file at once (a level saved while the editor's autosave
// runs): each has a temporary file of its own, and the last commit wins whole.
TEST(AtomicFile, TwoWritersAtOnceEachHaveTheirOwnTemporaryFile) {
  TempDir dir;
  std::string path = dir.File("level03.json");
  WriteBytes(path, "old");
  AtomicFile first(path), second(path);
  ASSERT_EQ(first.Error(), "");
  ASSERT_EQ(second.Error(), "");
  EXPECT_EQ(Names(dir).size(), 3u) << "the two writers share a temporary file";
  first.Write("first, the longer one");
  second.Write("second");
  EXPECT_EQ(first.Commit(), "");
  EXPECT_EQ(ReadBytes(path), "first, the longer one");
  EXPECT_EQ(second.Commit(), "");
  EXPECT_EQ(ReadBytes(path), "second");
  EXPECT_EQ(Names(dir), std::vector<std::string>{"level03.json"});
}

TEST(AtomicFile, AMissingFolderIsAnErrorNamingThePath) {
  TempDir dir;
  std::string path = dir.File("no/such/folder/level.json");
  std::string error = WriteFileAtomically(path, "x");
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(AtomicFile, TheNewFileKeepsTheOldOnesPermissions) {
  TempDir dir;
  std::string path = dir.File("level02.json");
  WriteBytes(path, "old");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_EQ(WriteFileAtomically(path, "new"), "");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

}  // namespace
