// The designer's loop: a level file saved while its level is open is rebuilt
// on the next frame; a save that does not load keeps the level and says why.
#include <fstream>

#include "engine/testing/fakes.h"
#include "play_fixture.h"

namespace {

using LevelWatcherTest = PlayFixture;

void Save(const std::filesystem::path& file, const std::string& text) {
  // Written whole under another name and renamed, as editors save.
  std::filesystem::path temp = file.string() + ".new";
  std::ofstream(temp) << text;
  std::filesystem::rename(temp, file);
}

TEST_F(LevelWatcherTest, ASavedFileIsRebuiltOnTheNextFrameAndABrokenOneIsNot) {
  Open(kOnePiece);
  ASSERT_EQ(Manager().hitcount, 1);
  Save(LevelFile(0, 0), R"({"version": 1, "theme": 0, "level": 0, "nodes": [
      {"type": "piece", "kind": "jar", "position": [-1, 0, 9]},
      {"type": "piece", "kind": "can", "position": [1, 0, 9]}]})");
  Frames(1);
  EXPECT_EQ(Manager().hitcount, 2) << "rebuilt from the saved file";
  EXPECT_EQ(app::FindSling()->ballcount, 5);

  Save(LevelFile(0, 0), R"({"version": 1, "theme": 0, "level": 0, "nodes": [{"type": "piece"}]})");
  Game().RecordedOs()->TakeToasts();
  Frames(1);
  EXPECT_EQ(Manager().hitcount, 2) << "a file that does not load keeps the level";
  auto toasts = Game().RecordedOs()->TakeToasts();
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_NE(toasts[0].find("level01.json: nodes[0].kind"), std::string::npos) << toasts[0];
  Frames(5);
  EXPECT_TRUE(Game().RecordedOs()->TakeToasts().empty()) << "said once, not every frame";
}

}  // namespace
