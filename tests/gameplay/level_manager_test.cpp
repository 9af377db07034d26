// The level manager end to end: building, labels and events, the star rule,
// completion timing and the out-of-balls check, with real shots.
#include <algorithm>

#include "data/level_selection_data.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/fakes.h"
#include "engine/ui/text.h"
#include "play_fixture.h"

using namespace engine;

namespace {

// Builds the level's node list as JSON text: one platform, then a row of cans from x -1.6 in steps
// of 0.6. The inactive cans come last, so Pieces(5, 1) switches off only the sixth, at x 1.4.
std::string Pieces(int active, int inactive) {
  std::string nodes = R"([{"type": "platform", "position": [0, 0.9, 9], "size": [4, 0.9, 0.8]})";
  for (int i = 0; i < active + inactive; ++i) {
    // The comma leads each can because the platform is already in the array; the text stays valid
    // JSON with no cans at all.
    nodes += R"(, {"type": "piece", "kind": "can", "position": [)" +
             std::to_string(-1.6 + i * 0.6) + R"(, 0.9, 9])" +
             (i >= active ? R"(, "active": false)" : "") + "}";
  }
  return nodes + "]";
}

using LevelManagerTest = PlayFixture;

// Theme and level are passed counted from 0, while the label, the event name and its levelno count
// from 1: level 2 reads "Level-3".
TEST_F(LevelManagerTest, CountsOnlyActivePiecesAndLabelsTheLevel) {
  Open(Pieces(5, 1), /*theme=*/2, /*level=*/2);
  EXPECT_EQ(Manager().hitcount, 5);
  // Three balls more than the active pieces: 5 + 3. The inactive can adds none.
  EXPECT_EQ(SlingController::ballcount, 8);
  EXPECT_EQ(Manager().ballleft->GetText(), "Balls:8");
  EXPECT_EQ(Manager().levelno->GetText(), "Level-3");
  auto events = Game().RecordedAnalytics()->TakeEvents();
  // Has to stop the test on failure, since events[0] is read next.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "Theme3Played");
  EXPECT_EQ(events[0].params, (EventParams{{"levelno", 3}}));
  AudioSource* music = Manager().asrc_ingame.Get();
  EXPECT_EQ(music->clip->Name(), "MusicLoop1");
  EXPECT_TRUE(music->loop);
  EXPECT_TRUE(music->IsPlaying());
}

// `expected` is the value stored afterwards, not what the play itself earned: 7 balls on 4 pieces
// earn 2 stars, yet a stored 3 stays 3. A `storedBefore` of 0 writes nothing beforehand.
struct StarCase {
  int used;
  int storedBefore;
  int expected;
};

class StarRule : public PlayFixture, public testing::WithParamInterface<StarCase> {};

TEST_P(StarRule, StoresTheBestResult) {
  Open(Pieces(4, 0));
  const StarCase& c = GetParam();
  if (c.storedBefore > 0) LevelSelectionData::SetStarsVal(0, 0, c.storedBefore);
  // Set before the hits, because the fourth one completes the level and the stars are worked out
  // from this count. No ball is shot, so nothing else changes it.
  LevelManager::ballsutilised = static_cast<uint8_t>(c.used);
  for (int i = 0; i < 4; ++i) Manager().OnTargetHit();
  EXPECT_EQ(LevelSelectionData::GetStarsVal(0, 0), c.expected);
  EXPECT_TRUE(Manager().lvlcomplete);
  EXPECT_TRUE(LevelManager::onpause);
  EXPECT_EQ(LevelSelectionData::GetUnlockLvlinTheme(0), 1);
}

// The test names are made from `used` and `storedBefore`, so that pair must differ in every row;
// gtest rejects duplicate names.
INSTANTIATE_TEST_SUITE_P(Table, StarRule,
                         testing::Values(StarCase{4, 0, 3}, StarCase{2, 0, 3}, StarCase{7, 0, 2},
                                         StarCase{7, 3, 3}, StarCase{5, 2, 2}, StarCase{8, 0, 1},
                                         StarCase{8, 1, 1}, StarCase{8, 2, 2}, StarCase{8, 3, 3}),
                         [](const auto& test) {
                           return "used" + std::to_string(test.param.used) + "_stored" +
                                  std::to_string(test.param.storedBefore);
                         });

TEST_F(LevelManagerTest, CompleteScreenOpensFourSecondsAfterTheLastHit) {
  Open(kOnePiece);
  Shoot(AimAt(kPieceMiddle).x, AimAt(kPieceMiddle).y);
  int waited = 0;
  while (Manager().hitsdone == 0 && waited++ < 120) Frames(1);
  ASSERT_EQ(Manager().hitsdone, 1) << "the shot did not hit the piece";
  auto events = Game().RecordedAnalytics()->TakeEvents();
  EXPECT_EQ(events.back().name, "Theme1Completed");
  Object* fx = Manager().paperblastfx.Get();
  Object* complete = Manager().levelcomplete.Get();
  // The hit happened in the frame just run: 2 s is 120 frames from it.
  Frames(118);
  EXPECT_FALSE(fx->ActiveSelf());
  Frames(2);
  EXPECT_TRUE(fx->ActiveSelf());
  // This makes 237 frames since the hit, and the next three make 240, or 4 s. The effect must end
  // and the screen open within those three.
  Frames(117);
  EXPECT_TRUE(fx->ActiveSelf());
  EXPECT_FALSE(complete->ActiveSelf());
  Frames(3);
  EXPECT_FALSE(fx->ActiveSelf());
  EXPECT_TRUE(complete->ActiveSelf());
  EXPECT_FALSE(Manager().levelfail->ActiveSelf());
}

TEST_F(LevelManagerTest, OutOfBallsOpensTheFailScreenFourSecondsAfterTheLastRelease) {
  Open(kOnePiece);
  ASSERT_EQ(SlingController::ballcount, 4);
  for (int i = 0; i < 4; ++i) Shoot(2.5f, 4.0f);  // into the sky
  // The shot's release ran in the last frame; the check counts from there.
  Log::TakeCaptured();
  // Two frames short of the 240 that make 4 s.
  Frames(238);
  EXPECT_FALSE(Manager().levelfail->ActiveSelf());
  Frames(2);
  EXPECT_TRUE(Manager().levelfail->ActiveSelf());
  EXPECT_TRUE(LevelManager::onpause);
  std::vector<std::string> log = Log::TakeCaptured();
  auto at = std::find(log.begin(), log.end(), "Out of balls.. iscomplete?False");
  ASSERT_NE(at, log.end());
  // The next line of the log is read below, so it must exist; the two messages have to be
  // adjacent.
  ASSERT_NE(at + 1, log.end());
  EXPECT_EQ(*(at + 1), "check act");
  EXPECT_EQ(Manager().hitsdone, 0);
}

TEST_F(LevelManagerTest, ASecondReleaseRestartsTheCheck) {
  Open(kOnePiece);
  Shoot(2.5f, 4.0f);
  Frames(60);
  Shoot(-2.5f, 4.0f);
  Log::TakeCaptured();
  Frames(200);  // more than 4 s after the first release, less after the second
  auto log = Log::TakeCaptured();
  EXPECT_EQ(std::count(log.begin(), log.end(), "check act"), 0);
  // 200 + 40 frames reach 4 s after the second release. The single check found then is the
  // second's; the first's never ran.
  Frames(40);
  log = Log::TakeCaptured();
  EXPECT_EQ(std::count(log.begin(), log.end(), "check act"), 1);
  EXPECT_FALSE(Manager().levelfail->ActiveSelf());  // balls are left
}

TEST_F(LevelManagerTest, RebuildKeepsTheEnvironmentAndReplacesTheLevel) {
  Open(kOnePiece);
  Object* environment = Manager().loadedenvironment.Get();
  // A reference of its own to the old level, since Reset puts a new one in the manager's field; it
  // tests false once that object is destroyed.
  ObjectRef firstLevel = Manager().loadedlevel;
  // Uses up a ball first, so the counts checked below can only be right if Reset restores them.
  Shoot(2.5f, 4.0f);
  Manager().Reset();
  EXPECT_EQ(Manager().loadedenvironment.Get(), environment);
  EXPECT_FALSE(firstLevel);
  EXPECT_EQ(SlingController::ballcount, 4);
  EXPECT_EQ(LevelManager::ballsutilised, 0);
  EXPECT_EQ(Manager().ballleft->GetText(), "Balls:4");
}

}  // namespace
