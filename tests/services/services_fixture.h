// The real app headless from its start-up scene, with the recording fakes of
// the outside services, for the services' behaviours.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/app.h"
#include "data/registry.h"
#include "engine/core/log.h"
#include "engine/testing/fake_ad_mediation.h"
#include "engine/testing/fakes.h"
#include "engine/testing/script_runner.h"
#include "services/ads_manager.h"
#include "services/rmediation_manager.h"

class ServicesFixture : public testing::Test {
 protected:
  // Starts the app on its start-up scene and runs the first frame, in which
  // the coordinator starts.
  void Boot(app::Options options = {}) {
    options.headless = true;
    options.seed = 5;
    engine::Log::SetEcho(false);
    game_ = std::make_unique<app::App>(options);
    ASSERT_TRUE(game_->Ok()) << game_->Error();
    runner_ =
        std::make_unique<engine::ScriptRunner>(game_->Runtime(), game_->RecordedAnalytics(),
                                               game_->RecordedOs(), engine::ScriptRunner::Hooks{});
    game_->Boot();
    Frames(1);
  }
  void TearDown() override {
    runner_.reset();
    game_.reset();
  }

  void Frames(int n) { runner_->Frames(n); }
  void Back() {
    game_->Runtime().GetInput().Queue({engine::InputEventKind::Back, {}});
    Frames(1);
  }
  engine::RuntimeHost& RT() { return game_->Runtime(); }
  engine::FakeAdMediation& Ads() { return *game_->RecordedAds(); }
  engine::FakeOsBridge& Os() { return *game_->RecordedOs(); }
  engine::FakeAnalytics& Analytics() { return *game_->RecordedAnalytics(); }
  AdsManager& Coordinator() { return *AdsManager::Instance.Get(); }
  RMediationManager& Bridge() { return *RMediationManager::Instance.Get(); }
  app::App& Game() { return *game_; }

 private:
  std::unique_ptr<app::App> game_;
  std::unique_ptr<engine::ScriptRunner> runner_;
};
