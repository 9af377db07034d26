// Writing a level back: what is read from the written text equals what was
// written, so tools can record a solution into a file without losing anything.
#include "content/levels/level_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "content/levels/level_loader.h"

using namespace content;

namespace {

const std::string kFixtures = SKARNEL_LEVEL_FIXTURES;

TEST(LevelWriter, FixturesSurviveAWriteAndARead) {
  for (const char* name : {"/theme0/level01.json", "/theme0/level02.json"}) {
    SCOPED_TRACE(name);
    auto original = LoadLevelFile(kFixtures + name);
    ASSERT_TRUE(original.Ok()) << original.Error().Message();
    std::string text = WriteLevel(original.Value());
    auto reread = ParseLevel(text, original.Value().file);
    ASSERT_TRUE(reread.Ok()) << reread.Error().Message() << "\n" << text;
    EXPECT_EQ(reread.Value(), original.Value()) << text;
  }
}

TEST(LevelWriter, RecordedSolutionReplacesTheOldOne) {
  auto level = LoadLevelFile(kFixtures + "/theme0/level02.json");
  ASSERT_TRUE(level.Ok());
  LevelDesc edited = level.Value();
  // A shot timed for a moving piece waits before its press too.
  edited.solution = {{{0.1f, 2.7f}, 0.5f}, {{-1, 1}, 1, 0.75f}};
  auto reread = ParseLevel(WriteLevel(edited), "edited.json");
  ASSERT_TRUE(reread.Ok()) << reread.Error().Message();
  EXPECT_EQ(reread.Value().solution, edited.solution);
}

TEST(LevelWriter, NumbersAreWrittenAsAPersonWouldWriteThem) {
  // 0.1f through a double would print as 0.10000000149011612.
  LevelDesc level;
  NodeDesc piece;
  piece.type = NodeType::Piece;
  piece.piece.kind = "bottle";
  piece.position = {0.1f, 2.5f, -3};
  level.nodes.push_back(piece);
  std::string text = WriteLevel(level);
  EXPECT_NE(text.find(R"("position": [0.1, 2.5, -3])"), std::string::npos) << text;
}

TEST(LevelWriter, ANameTooLongForOneLineIsWrittenWhole) {
  // A string is never broken over lines, whatever its length: one that did
  // not fit the line width sent the writer into endless recursion.
  for (size_t length : {90u, 97u, 100u}) {
    SCOPED_TRACE(length);
    LevelDesc level;
    level.name = std::string(length, 'n');
    NodeDesc piece;
    piece.type = NodeType::Piece;
    piece.piece.kind = "bottle";
    piece.name = std::string(length, 'p');  // inside an object that is broken over lines
    level.nodes.push_back(piece);
    auto reread = ParseLevel(WriteLevel(level), "long.json");
    ASSERT_TRUE(reread.Ok()) << reread.Error().Message();
    EXPECT_EQ(reread.Value().name, level.name);
    ASSERT_EQ(reread.Value().nodes.size(), 1u);
    EXPECT_EQ(reread.Value().nodes[0].name, piece.name);
  }
}

}  // namespace
