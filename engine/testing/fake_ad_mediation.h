// The ad-mediation service for tests and scripts: it records every call the
// game makes and plays a video only when told to, with the same events in
// the same order as the desktop's simulated network. Like a phone, it pauses
// the app while a video is in front (when given a way to).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/ad_mediation.h"

namespace engine {

class FakeAdMediation : public AdMediation {
 public:
  // Every call the game made, oldest first: "Init 85460dcd",
  // "ShowRewardedVideo", "OnApplicationPause true", ...
  std::vector<std::string> calls;
  bool available = true;
  bool showing = false;  // shown and not yet ended by a script
  std::function<void(bool paused)> pauseApp;

  void SetClientSideCallbacks(bool on) override { Record("SetClientSideCallbacks", on); }
  void ValidateIntegration() override { calls.push_back("ValidateIntegration"); }
  void SetMetaData(const std::string& key, const std::string& value) override {
    calls.push_back("SetMetaData " + key + " " + value);
  }
  void Init(const std::string& appKey) override { calls.push_back("Init " + appKey); }
  void LoadDemandOnlyRewardedVideo(const std::string& instanceId) override {
    calls.push_back("LoadDemandOnlyRewardedVideo " + instanceId);
  }
  bool IsRewardedVideoAvailable() override {
    calls.push_back("IsRewardedVideoAvailable");
    return available;
  }
  void ShowRewardedVideo() override {
    calls.push_back("ShowRewardedVideo");
    showing = true;
  }
  void OnApplicationPause(bool paused) override { Record("OnApplicationPause", paused); }

  // Script side. Each returns "" or what was wrong.
  void SetAvailable(bool on) {
    available = on;
    rewardedVideoAvailabilityChanged.Raise(on);
  }
  // The showing video plays to the end: opened, started, ended, rewarded,
  // closed.
  std::string WatchToEnd() {
    if (!showing) return "no video is showing";
    Front([this] {
      rewardedVideoAdEnded.Raise();
      rewardedVideoAdRewarded.Raise(AdPlacement{});
    });
    return "";
  }
  // The showing video is closed early: opened, started, closed.
  std::string CloseEarly() {
    if (!showing) return "no video is showing";
    Front([] {});
    return "";
  }
  // The showing video fails to show.
  std::string FailShow(int32_t code, const std::string& description) {
    if (!showing) return "no video is showing";
    showing = false;
    rewardedVideoAdShowFailed.Raise(AdError{code, description});
    return "";
  }

 private:
  void Record(const char* call, bool on) {
    calls.push_back(std::string(call) + (on ? " true" : " false"));
  }
  // The video in front of the app, with `middle` between started and closed.
  void Front(const std::function<void()>& middle) {
    showing = false;
    rewardedVideoAdOpened.Raise();
    if (pauseApp) pauseApp(true);
    rewardedVideoAdStarted.Raise();
    middle();
    if (pauseApp) pauseApp(false);
    rewardedVideoAdClosed.Raise();
  }
};

}  // namespace engine
