// Recorded shots played as the verifier, the benchmarks and the tests all
// play them: a shot at a piece that is hidden at first waits its delay, the
// play stops once the level is over, and the hooks see the press and the
// release frame of each shot.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/shot.h"
#include "content/levels/level_loader.h"
#include "engine/core/log.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "gameplay/aim_model.h"
#include "gameplay/level_manager.h"
#include "gameplay/piece_hit.h"
#include "gameplay/sling_controller.h"
#include "levelkit/level_run.h"

namespace levelkit {
namespace {

namespace fs = std::filesystem;

// A bottle on a table behind a wall. The wall stands before the bottle at the
// start and slides aside over four seconds: a shot pressed at once meets the
// wall, one pressed after a delay of 2.5 s finds the way clear.
constexpr const char* kBehindAWall = R"({"version": 1, "theme": 0, "level": 0, "nodes": [
  {"type": "platform", "position": [0, 0.9, 9], "size": [1, 0.9, 0.8]},
  {"type": "piece", "kind": "bottle", "position": [0, 0.9, 9]},
  {"type": "group", "position": [4, 2.6, 6], "motion": {"type": "Mover", "time": 4},
   "children": [{"type": "platform", "position": [-4, 0, 0], "size": [4, 2.6, 0.3], "look": "stone"}]}]})";
constexpr float kDelay = 2.5f;

class RecordedPlayTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    dir_ =
        fs::temp_directory_path() / ("skarnel-recorded-" + std::to_string(getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "theme0");
    std::ofstream(dir_ / "theme0" / "level01.json") << kBehindAWall;
    auto level = content::LoadLevelFile(dir_ / "theme0" / "level01.json");
    ASSERT_TRUE(level) << level.Error().Message();
    level_ = level.Value();
    options_.levelsDir = dir_.string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The aim through the middle of the bottle, as the camera sees it from
  // the sling's marker; the bottle stands still, so the aim holds at any time.
  static engine::Vec2 AimAtTheBottle() {
    SlingController* sling = app::FindSling();
    engine::Camera* camera = engine::Camera::Main();
    LevelManager* manager = LevelManager::instance.Get();
    if (!sling || !sling->aimer || !camera || !manager || !manager->loadedlevel) return {};
    auto pieces = manager->loadedlevel->GetComponentsInChildren<PieceHit>(true);
    if (pieces.size() != 1) return {};
    auto* collider = pieces[0]->GetObject()->GetComponent<engine::Collider>();
    engine::Vec3 centre = pieces[0]->GetTransform().TransformPoint(collider->Center());
    return aim::AimThrough(centre, camera->GetTransform().Position(),
                           sling->aimer->GetTransform().Position().z);
  }

  fs::path dir_;
  content::LevelDesc level_;
  app::Options options_;
};

TEST_F(RecordedPlayTest, AShotAtAHiddenPieceWaitsItsDelay) {
  struct Case {
    const char* what;
    float delay;
    bool cleared;
  };
  // The second case plays the same shot with its delay left out: it must
  // fail, or the first would not show that the delay is waited.
  const Case cases[] = {{"the recorded delay", kDelay, true}, {"no delay", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelSession s(options_, level_);
    const content::ShotDesc shot{AimAtTheBottle(), 1, c.delay};
    ASSERT_NE(shot.aim, engine::Vec2{}) << "no bottle, sling or camera in the level";
    RecordedPlay play = PlayRecorded(s.Runner(), std::vector{shot});
    EXPECT_EQ(play.error, "");
    EXPECT_EQ(play.released, 1);
    s.Settle(180);
    EXPECT_EQ(s.Result().completed, c.cleared);
  }
}

TEST_F(RecordedPlayTest, StopsWhenTheLevelIsOverAndTellsTheHooksEachStep) {
  LevelSession s(options_, level_);
  const content::ShotDesc shot{AimAtTheBottle(), 1, kDelay};
  // One shot clears the level; the two after it are never pressed.
  const std::vector<content::ShotDesc> shots{shot, shot, shot};
  std::vector<std::string> steps;
  auto note = [&](const char* what) {
    return [&steps, what](size_t i) {
      steps.push_back(std::string(what) + " " + std::to_string(i) + " balls " +
                      std::to_string(SlingController::ballcount));
    };
  };
  ShotHooks hooks{note("pressing"), note("released"), note("waited")};
  const int balls = SlingController::ballcount;
  RecordedPlay play = PlayRecorded(s.Runner(), shots, hooks);
  EXPECT_EQ(play.error, "");
  EXPECT_EQ(play.released, 1);
  const std::string before = std::to_string(balls), after = std::to_string(balls - 1);
  EXPECT_EQ(steps,
            (std::vector<std::string>{"pressing 0 balls " + before, "released 0 balls " + after,
                                      "waited 0 balls " + after}));
  EXPECT_TRUE(s.Result().completed);
  EXPECT_EQ(s.Result().stars, 3);
}

}  // namespace
}  // namespace levelkit
