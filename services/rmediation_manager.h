// The only code that talks to the ad-mediation service. It sits on the
// start-up object beside AdsManager: it starts the service when the object is
// created, subscribes the game's handlers to the eight rewarded-video events,
// shows a video when a reward button asks, turns the reward report into
// AdsManager's `isrewarded`, tells the player about failures with toasts and
// passes pause and resume on to the service.
#pragma once

#include "data/rmediation_manager_data.h"
#include "engine/core/component.h"
#include "engine/platform/ad_mediation.h"

class RMediationManager : public engine::Behaviour, public RMediationManagerData {
 public:
  SK_CLASS(RMediationManager)
  static constexpr const char* kNoVideoToast = "Try Again After some time!";

  void Awake() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

  // Shows a rewarded video, or the toast when none is available. The reward
  // buttons set AdsManager's `rewardtype` right after this returns.
  void ShowRewardVideo();
  // True subscribes, false unsubscribes the eight handlers.
  void SubscribeRewardVideo(bool status);

  // The handlers, in the order they are subscribed.
  void RewardedVideoAdOpenedEvent() {}
  void RewardedVideoAdClosedEvent() {}
  void RewardedVideoAvailabilityChangedEvent(bool /*canShowAd*/) {}
  void RewardedVideoAdStartedEvent() {}
  void RewardedVideoAdEndedEvent() {}
  void RewardedVideoAdRewardedEvent(const engine::AdPlacement& ssp);
  void RewardedVideoAdShowFailedEvent(const engine::AdError& error);
  void RewardedVideoAdClickedEvent(const engine::AdPlacement& /*ssp*/) {}

  void Describe(engine::FieldWriter& w) const override;

 private:
  bool subscribed_ = false;
};
