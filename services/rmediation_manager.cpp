/*
 * Wires the ad service to the game for as long as this component is enabled. Awake configures and
 * starts the service, subscribes the handlers and asks for a first video; OnDisable takes the
 * handlers off again. A reward travels back as a flag on the AdsManager of the same object, which
 * pays it in its own Update, while messages for the player go out through that class's toast.
 * Without a service the component still exists, and a request for a video ends in the toast.
 */
#include "services/rmediation_manager.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/platform/services.h"
#include "services/ads_manager.h"

using namespace engine;

namespace {
constexpr const char* kCachingValue = "IMAGE";
}

void RMediationManager::Awake() {
  // Set before the service check, so reward buttons find this component even in a run without ads.
  Instance = this;
  AdMediation* ads = Services::ads;
  if (!ads) {
    Log::Write("ads: no ad-mediation service in this run; rewarded videos are off");
    return;
  }
  // Nothing of this sequence is checked: a failed start shows up later as no
  // video being available, which the player is told about.
  ads->SetClientSideCallbacks(true);
  ads->ValidateIntegration();
  ads->SetMetaData(AdMediation::kFacebookCachingKey, kCachingValue);
  ads->Init(appKeyR);
  // Subscribed before the load is requested, so no report that the load causes is missed.
  SubscribeRewardVideo(true);
  ads->LoadDemandOnlyRewardedVideo(REWARDED_INSTANCE_ID);
}

// The handlers capture this component, so the service must not keep them once it is disabled.
void RMediationManager::OnDisable() { SubscribeRewardVideo(false); }

void RMediationManager::OnApplicationPause(bool paused) {
  if (Services::ads) Services::ads->OnApplicationPause(paused);
}

void RMediationManager::ShowRewardVideo() {
  AdMediation* ads = Services::ads;
  if (ads && ads->IsRewardedVideoAvailable()) {
    ads->ShowRewardedVideo();
    return;
  }
  // With no coordinator registered, the request ends silently.
  if (AdsManager* coordinator = AdsManager::Instance.Get())
    coordinator->ToastMessage(kNoVideoToast);
}

// Repeating a call changes nothing: a second true returns at once, so no event gets its handler
// twice and no reward report is handled twice. With no service the flag keeps its value.
void RMediationManager::SubscribeRewardVideo(bool status) {
  AdMediation* ads = Services::ads;
  if (!ads || status == subscribed_) return;
  subscribed_ = status;
  if (!status) {
    // The component's address is the key of each subscription. An event added to the list below
    // needs its counterpart here, or its handler outlives the component.
    ads->rewardedVideoAdOpened.Unsubscribe(this);
    ads->rewardedVideoAdClosed.Unsubscribe(this);
    ads->rewardedVideoAvailabilityChanged.Unsubscribe(this);
    ads->rewardedVideoAdStarted.Unsubscribe(this);
    ads->rewardedVideoAdEnded.Unsubscribe(this);
    ads->rewardedVideoAdRewarded.Unsubscribe(this);
    ads->rewardedVideoAdShowFailed.Unsubscribe(this);
    ads->rewardedVideoAdClicked.Unsubscribe(this);
    return;
  }
  ads->rewardedVideoAdOpened.Subscribe(this, [this] { RewardedVideoAdOpenedEvent(); });
  ads->rewardedVideoAdClosed.Subscribe(this, [this] { RewardedVideoAdClosedEvent(); });
  ads->rewardedVideoAvailabilityChanged.Subscribe(
      this, [this](bool canShowAd) { RewardedVideoAvailabilityChangedEvent(canShowAd); });
  ads->rewardedVideoAdStarted.Subscribe(this, [this] { RewardedVideoAdStartedEvent(); });
  ads->rewardedVideoAdEnded.Subscribe(this, [this] { RewardedVideoAdEndedEvent(); });
  ads->rewardedVideoAdRewarded.Subscribe(
      this, [this](const AdPlacement& ssp) { RewardedVideoAdRewardedEvent(ssp); });
  ads->rewardedVideoAdShowFailed.Subscribe(
      this, [this](const AdError& error) { RewardedVideoAdShowFailedEvent(error); });
  ads->rewardedVideoAdClicked.Subscribe(
      this, [this](const AdPlacement& ssp) { RewardedVideoAdClickedEvent(ssp); });
}

// The kind of reward is not touched here. The button sets `rewardtype` after ShowRewardVideo
// returns, so even a report that arrives inside that call is paid by the right kind, because
// payment waits for Update.
void RMediationManager::RewardedVideoAdRewardedEvent(const AdPlacement&) {
  // Only the flag: the coordinator on this object pays in its next frame.
  if (AdsManager* coordinator = GetObject()->GetComponent<AdsManager>())
    coordinator->isrewarded = true;
}

// Raises no reward flag, so a video that failed to show pays nothing by itself. The "RV:" prefix
// tells this toast from the one for no available video.
void RMediationManager::RewardedVideoAdShowFailedEvent(const AdError& error) {
  if (AdsManager* coordinator = AdsManager::Instance.Get())
    coordinator->ToastMessage("RV:" + error.Text());
}

void RMediationManager::Describe(FieldWriter& w) const {
  w.Field("appKeyR", appKeyR);
  w.Field("REWARDED_INSTANCE_ID", REWARDED_INSTANCE_ID);
  w.Field("subscribed", subscribed_);
}
