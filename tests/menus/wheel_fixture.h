// Plays the menu scene headless through the same harness and script
// commands as the QA scripts: clicks by handler, frames, labels, the store.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/app.h"
#include "data/level_manager_data.h"
#include "data/registry.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/script_runner.h"
#include "engine/testing/ui_hooks.h"

class WheelFixture : public testing::Test {
 protected:
  // Starts the game on a data folder of the test's own (kept across
  // Restart) and loads `scene`, running its first frame.
  void Boot(const std::string& scene, unsigned long long seed = 7) {
    namespace fs = std::filesystem;
    if (dir_.empty()) {
      dir_ = fs::temp_directory_path() /
             ("skarnel-menu-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
      fs::create_directories(dir_);
    }
    app::Options o;
    o.headless = true;
    o.dataDir = dir_.string();
    o.seed = seed;
    engine::Log::SetEcho(false);
    runner_.reset();
    game_.reset();
    game_ = std::make_unique<app::App>(o);
    engine::ScriptRunner::Hooks hooks;
    hooks.setValue = [](const std::string& name, const std::string& value) {
      return GlobalRegistry::Set(name, value);
    };
    engine::InstallUiHooks(hooks);
    runner_ = std::make_unique<engine::ScriptRunner>(game_->Runtime(), game_->RecordedAnalytics(),
                                                     game_->RecordedOs(), hooks);
    if (BeforeLoad) BeforeLoad();
    game_->Runtime().LoadSceneNow(scene);
    Frames(1);
  }
  void TearDown() override {
    runner_.reset();
    game_.reset();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  void Frames(int n) { runner_->Frames(n); }
  // Runs one script line; fails the test when the line is refused.
  std::string Run(const std::string& line) {
    std::ostringstream out;
    std::string error = runner_->RunLine(line, out);
    EXPECT_EQ(error, "") << line;
    return out.str();
  }
  void Click(const std::string& handler) { Run("click handler:" + handler); }
  engine::Object* Find(const std::string& path) { return game_->Runtime().Find(path); }
  app::App& Game() { return *game_; }
  static int32_t Coins() { return LevelManagerData::Coins(); }
  static void SetCoins(int32_t c) { LevelManagerData::Coins(c); }

  std::function<void()> BeforeLoad;

 private:
  std::filesystem::path dir_;
  std::unique_ptr<app::App> game_;
  std::unique_ptr<engine::ScriptRunner> runner_;
  static inline int counter_ = 0;
};
