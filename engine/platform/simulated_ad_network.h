// The desktop's ad network: a simulation of our own that honours every call
// the game makes. Initialised with the app key it loads a video, which is
// available after the load time (or not, by the fill); showing one puts it
// in front of the app, which pauses, and plays it for the video length;
// watched to the end it reports opened, started, ended, rewarded and, once
// the player closes it, closed; closed early it reports opened, started,
// closed and pays nothing. A configured show failure fails every show.
//
// It runs on the app's clock, not the game's (the game is paused while a
// video plays): the app calls Tick once a frame outside the game's frame, so
// every event reaches the game as a call of its own. Drawing is not its
// business: the app's overlay reads Playing() and asks RequestClose().
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/platform/ad_mediation.h"
#include "engine/platform/simulated_ad_settings.h"

namespace engine {

class SimulatedAdNetwork : public AdMediation {
 public:
  // Errors of our own network, reported through the show-failed event.
  static constexpr int32_t kNotReady = 1001;    // shown with no video loaded
  static constexpr int32_t kNotStarted = 1002;  // shown before Init

  // `pauseApp(true)` when a video comes in front of the app, false when it
  // has gone; `seed` decides which loads the fill leaves empty.
  SimulatedAdNetwork(SimulatedAdSettings settings, std::function<void(bool paused)> pauseApp,
                     uint64_t seed);

  void SetClientSideCallbacks(bool on) override { clientSideCallbacks_ = on; }
  void ValidateIntegration() override;
  void SetMetaData(const std::string& key, const std::string& value) override;
  void Init(const std::string& appKey) override;
  void LoadDemandOnlyRewardedVideo(const std::string& instanceId) override;
  bool IsRewardedVideoAvailable() override { return available_; }
  void ShowRewardedVideo() override;
  void OnApplicationPause(bool paused) override { appPaused_ = paused; }

  // Moves the network on by `seconds` of the app's clock: a load completes,
  // an asked-for video opens, a playing one plays on.
  void Tick(float seconds);
  // The player closes the video in front (its close button, the back key).
  void RequestClose();

  // The video in front of the app, if any.
  struct Playing {
    float played = 0;  // seconds
    float length = 0;
    bool Ended() const { return played >= length; }
  };
  std::optional<Playing> Video() const { return playing_; }
  const SimulatedAdSettings& Settings() const { return settings_; }
  bool Started() const { return started_; }
  bool AppPaused() const { return appPaused_; }
  const std::string& MetaData(const std::string& key) const;

 private:
  void BeginLoad();
  void SetAvailable(bool on);
  void Close();

  SimulatedAdSettings settings_;
  std::function<void(bool)> pauseApp_;
  Rng random_;  // the same decisions from the same seed, on every platform
  bool clientSideCallbacks_ = false;
  bool started_ = false;
  bool available_ = false;
  bool appPaused_ = false;
  std::optional<float> loadLeft_;  // a load in progress
  bool showAsked_ = false;         // opens at the next tick
  std::optional<Playing> playing_;
  bool rewarded_ = false;  // this video's reward was reported
  std::vector<std::pair<std::string, std::string>> metaData_;
};

}  // namespace engine
