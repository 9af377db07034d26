// Plays the real Menu scene headless, through the same harness commands as
// the QA scripts: clicks land on the topmost button at its centre, as a
// player's would.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "app/app.h"
#include "data/registry.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/script_runner.h"
#include "engine/testing/ui_hooks.h"
#include "menus/menu_manager.h"

class MenuFixture : public testing::Test {
 protected:
  void SetUp() override {
    app::Options o;
    o.headless = true;
    o.seed = 5;
    engine::Log::SetEcho(false);
    game_ = std::make_unique<app::App>(o);
    // A returning player's save: the welcome bonus has been offered, so its
    // popup does not lie over the pages these tests click through.
    engine::Prefs::SetString("WCBonus", "true");
    engine::ScriptRunner::Hooks hooks;
    engine::InstallUiHooks(hooks);
    runner_ = std::make_unique<engine::ScriptRunner>(game_->Runtime(), game_->RecordedAnalytics(),
                                                     game_->RecordedOs(), hooks);
  }
  void TearDown() override {
    runner_.reset();
    game_.reset();
  }

  // Builds the menu scene as a scene load does and runs its first frame.
  void OpenMenu() {
    game_->Runtime().LoadSceneNow("Menu");
    Frames(1);
    engine::Log::TakeCaptured();
  }
  void Frames(int n) { runner_->Frames(n); }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60))); }
  // Clicks a button by path or "handler:NAME(ARG)"; fails the test when the
  // button is not the topmost interactable one at its centre.
  void Click(const std::string& target) {
    std::ostringstream out;
    std::string error = runner_->RunLine("click " + target, out);
    ASSERT_EQ(error, "") << target;
  }
  // The error text a click gets, "" when it went through.
  std::string TryClick(const std::string& target) {
    std::ostringstream out;
    return runner_->RunLine("click " + target, out);
  }

  engine::Object* Find(const std::string& path) { return game_->Runtime().Find(path); }
  bool Shown(const std::string& path) {
    engine::Object* o = Find(path);
    return o && o->ActiveInHierarchy();
  }
  MenuManager& Manager() { return *MenuManager::instance.Get(); }
  // Which of the six pages are shown, as a string of 0 and 1 in page order.
  std::string PagesShown() {
    std::string s;
    for (const engine::ObjectRef& page : Manager().menupages)
      s += page && page->ActiveInHierarchy() ? '1' : '0';
    return s;
  }
  app::App& Game() { return *game_; }
  engine::ScriptRunner& Runner() { return *runner_; }

 private:
  std::unique_ptr<app::App> game_;
  std::unique_ptr<engine::ScriptRunner> runner_;
};
