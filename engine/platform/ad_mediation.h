// The ad-mediation service for rewarded videos, as the game talks to it: the
// start-up calls, the show path, the pause notification, and the eight
// rewarded-video events the service reports. The app picks the
// implementation: the desktop's simulated network in a real run, the
// scriptable fake of engine/testing in the harness.
//
// Events are raised by the service as calls of their own, never from inside
// a call the game made (a phone's ad SDK reports from its own activity), so
// a handler may do anything a frame may do except expect to be mid-frame.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/event.h"

namespace engine {

// Where a rewarded video played and what the network pays for it. The game
// reads nothing of it; it is here because the events carry it.
struct AdPlacement {
  std::string name = "DefaultRewardedVideo";
  std::string rewardName = "Reward";
  int32_t rewardAmount = 1;
};

// Why a video could not be shown.
struct AdError {
  int32_t code = 0;
  std::string description;
  // "<code> : <description>", the form the player is shown.
  std::string Text() const { return std::to_string(code) + " : " + description; }
};

class AdMediation {
 public:
  virtual ~AdMediation() = default;

  // The meta-data key of the mediated Facebook network's caching flag, as
  // our own service names it.
  static constexpr const char* kFacebookCachingKey = "mediated.facebook.cache_flag";

  // Start-up.
  virtual void SetClientSideCallbacks(bool on) = 0;
  virtual void ValidateIntegration() = 0;
  virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
  virtual void Init(const std::string& appKey) = 0;
  virtual void LoadDemandOnlyRewardedVideo(const std::string& instanceId) = 0;

  // Rewarded videos.
  virtual bool IsRewardedVideoAvailable() = 0;
  virtual void ShowRewardedVideo() = 0;

  // The application paused (true) or resumed (false).
  virtual void OnApplicationPause(bool paused) = 0;

  // The eight rewarded-video events.
  Event<> rewardedVideoAdOpened;
  Event<> rewardedVideoAdClosed;
  Event<bool> rewardedVideoAvailabilityChanged;
  Event<> rewardedVideoAdStarted;
  Event<> rewardedVideoAdEnded;
  Event<const AdPlacement&> rewardedVideoAdRewarded;
  Event<const AdError&> rewardedVideoAdShowFailed;
  Event<const AdPlacement&> rewardedVideoAdClicked;
};

}  // namespace engine
