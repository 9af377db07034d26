// Plays the real GamePlay scene headless with real Bullet, on a level written
// by the test itself, through the same harness and shot as the QA scripts.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/app.h"
#include "app/shot.h"
#include "data/level_choice.h"
#include "engine/core/log.h"
#include "engine/testing/script_runner.h"
#include "engine/testing/ui_hooks.h"
#include "gameplay/level_manager.h"
#include "gameplay/sling_controller.h"

class PlayFixture : public testing::Test {
 protected:
  // Writes `nodes` (the JSON array of a level's nodes) as levels 0 to
  // `level` of the theme and opens `level` in the GamePlay scene.
  void Open(const std::string& nodes, int theme = 0, int level = 0) {
    namespace fs = std::filesystem;
    dir_ = fs::temp_directory_path() /
           ("skarnel-play-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    fs::create_directories(dir_ / ("theme" + std::to_string(theme)));
    for (int l = 0; l <= level; ++l) {
      std::string file = "level" + std::string(l < 9 ? "0" : "") + std::to_string(l + 1) + ".json";
      std::ofstream(dir_ / ("theme" + std::to_string(theme)) / file)
          << R"({"version": 1, "theme": )" << theme << R"(, "level": )" << l << R"(, "nodes": )"
          << nodes << "}";
    }
    app::Options o;
    o.headless = true;
    o.levelsDir = dir_.string();
    o.seed = 7;
    engine::Log::SetEcho(false);
    game_ = std::make_unique<app::App>(o);
    ASSERT_EQ(ChooseLevel({theme, level}), "");
    game_->Runtime().LoadSceneNow("GamePlay");
    // Buttons are clicked as a script clicks them: by handler, at their
    // centre, through the interface's own hit-testing.
    engine::ScriptRunner::Hooks hooks;
    engine::InstallUiHooks(hooks);
    runner_ = std::make_unique<engine::ScriptRunner>(game_->Runtime(), game_->RecordedAnalytics(),
                                                     game_->RecordedOs(), hooks);
    engine::Log::TakeCaptured();
    Frames(1);  // the manager's Start builds the level
  }
  void TearDown() override {
    runner_.reset();
    game_.reset();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  void Frames(int n) { runner_->Frames(n); }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60))); }
  void Shoot(float x, float y) { ASSERT_EQ(app::PlayShot(*runner_, {x, y}), ""); }
  // Clicks a button as `click` does (e.g. "handler:OnNextClick").
  void Click(const std::string& target) {
    ASSERT_EQ(runner_->RunLine("click " + target, out_), "");
  }
  engine::ScriptRunner& Runner() { return *runner_; }
  LevelManager& Manager() { return *LevelManager::instance.Get(); }
  engine::Object* Find(const std::string& path) { return game_->Runtime().Find(path); }
  app::App& Game() { return *game_; }
  // The file Open wrote for a level (numbers from 0).
  std::filesystem::path LevelFile(int theme, int level) const {
    return dir_ / ("theme" + std::to_string(theme)) /
           ("level" + std::string(level < 9 ? "0" : "") + std::to_string(level + 1) + ".json");
  }
  // The aim point whose camera ray passes through a world point.
  static engine::Vec2 AimAt(engine::Vec3 world);

  // A piece standing on a table straight ahead, and the aim that hits it.
  static constexpr const char* kOnePiece =
      R"([{"type": "platform", "position": [0, 0.9, 9], "size": [2, 0.9, 0.8]},
          {"type": "piece", "kind": "bottle", "position": [0, 0.9, 9]}])";
  static constexpr engine::Vec3 kPieceMiddle{0, 1.32f, 9};

 private:
  std::filesystem::path dir_;
  std::unique_ptr<app::App> game_;
  std::unique_ptr<engine::ScriptRunner> runner_;
  std::ostringstream out_;
  static inline int counter_ = 0;
};

#include "engine/render/camera.h"

inline engine::Vec2 PlayFixture::AimAt(engine::Vec3 world) {
  engine::Vec3 eye = engine::Camera::Main()->GetTransform().Position();
  float planeZ = engine::RT().Find("Aimer")->GetTransform().Position().z;
  float t = (planeZ - eye.z) / (world.z - eye.z);
  engine::Vec3 p = eye + (world - eye) * t;
  return {p.x, p.y};
}
