/*
 * Acts as a small state machine advanced by Tick: a load counts down, a video becomes available, a
 * show request consumes it, and closing it starts the next load. Most events come out of Tick;
 * closed is raised from within RequestClose. Until Init accepts a key nothing loads, and a show
 * request fails as not started.
 */
#include "engine/platform/simulated_ad_network.h"

#include "engine/core/log.h"

namespace engine {

namespace {
bool IsAppKey(const std::string& key) {
  if (key.size() != 8) return false;
  for (char c : key)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}
}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdSettings settings,
                                       std::function<void(bool)> pauseApp, uint64_t seed)
    : settings_(std::move(settings)), pauseApp_(std::move(pauseApp)), random_(seed) {}

void SimulatedAdNetwork::ValidateIntegration() {
  Log::Write(std::string("ads: simulated network, integration ok (client-side callbacks ") +
             (clientSideCallbacks_ ? "on" : "off") + ")");
}

void SimulatedAdNetwork::SetMetaData(const std::string& key, const std::string& value) {
  for (auto& [k, v] : metaData_) {
    if (k == key) {
      v = value;
      return;
    }
  }
  metaData_.emplace_back(key, value);
}

// The reference points into metaData_ or to a static empty string; adding a new key afterwards can
// invalidate the former.
const std::string& SimulatedAdNetwork::MetaData(const std::string& key) const {
  static const std::string kNone;
  for (const auto& [k, v] : metaData_)
    if (k == key) return v;
  return kNone;
}

// A refused key leaves started_ false, so a later call with a valid one can still start the
// network. Once started, further calls do nothing.
void SimulatedAdNetwork::Init(const std::string& appKey) {
  if (started_) return;
  // The key itself stays out of the log: it is the build's credential.
  if (!IsAppKey(appKey)) {
    Log::Write("ads: the app key is not 8 lower-case hexadecimal characters; no videos");
    return;
  }
  started_ = true;
  BeginLoad();
}

void SimulatedAdNetwork::LoadDemandOnlyRewardedVideo(const std::string& instanceId) {
  // The game never shows the demand-only instance; the load is only noted.
  Log::Write("ads: demand-only rewarded video of instance '" + instanceId + "' requested");
}

void SimulatedAdNetwork::BeginLoad() {
  if (!started_ || loadLeft_ || available_) return;
  loadLeft_ = settings_.loadSeconds;
}

void SimulatedAdNetwork::SetAvailable(bool on) {
  if (on == available_) return;
  available_ = on;
  rewardedVideoAvailabilityChanged.Raise(on);
}

void SimulatedAdNetwork::ShowRewardedVideo() {
  // The outcome is reported at the next tick, never inside the game's call.
  showAsked_ = true;
}

void SimulatedAdNetwork::Tick(float seconds) {
  if (loadLeft_) {
    *loadLeft_ -= seconds;
    if (*loadLeft_ <= 0) {
      loadLeft_.reset();
      // One draw decides each finished load: with a fill of 0.5, a draw of 0.3 brings a video and
      // 0.7 does not.
      if (random_.Unit() < settings_.fill) {
        SetAvailable(true);
      } else {
        // available_ is already false here, so SetAvailable(false) would raise nothing; raising
        // the event directly tells the game that the load came back empty.
        rewardedVideoAvailabilityChanged.Raise(false);
        BeginLoad();  // no fill: try again after another load time
      }
    }
  }
  // A request made during playback stays pending until the video has closed.
  if (showAsked_ && !playing_) {
    showAsked_ = false;
    if (!started_) {
      rewardedVideoAdShowFailed.Raise(AdError{kNotStarted, "Rewarded video is not initialised"});
    } else if (settings_.showFailure) {
      rewardedVideoAdShowFailed.Raise(*settings_.showFailure);
    } else if (!available_) {
      rewardedVideoAdShowFailed.Raise(AdError{kNotReady, "No rewarded video is loaded"});
    } else {
      SetAvailable(false);
      playing_ = Playing{0, settings_.videoSeconds};
      rewarded_ = false;
      rewardedVideoAdOpened.Raise();
      if (pauseApp_) pauseApp_(true);
      rewardedVideoAdStarted.Raise();
    }
    return;  // the video plays from the next tick
  }
  if (playing_ && !playing_->Ended()) {
    // With a 10 s video, 9.9 s played plus a 0.2 s tick is clamped to 10, so Ended() turns true
    // and this block does not run again for it.
    playing_->played = std::min(playing_->length, playing_->played + seconds);
    if (playing_->Ended() && !rewarded_) {
      rewarded_ = true;
      rewardedVideoAdEnded.Raise();
      rewardedVideoAdRewarded.Raise(AdPlacement{});
    }
  }
}

void SimulatedAdNetwork::RequestClose() {
  if (playing_) Close();
}

void SimulatedAdNetwork::Close() {
  // Cleared before the callbacks, so a listener that reads Video() finds none.
  playing_.reset();
  if (pauseApp_) pauseApp_(false);
  rewardedVideoAdClosed.Raise();
  BeginLoad();  // the next video
}

}  // namespace engine
