// The coordinator of the game's services, on the start-up object that lives
// as long as the process: it leads from the start-up scene to "Menu", pays a
// finished rewarded video's reward by kind in the frame after the report,
// handles the back key in the two game scenes, and carries the share, toast
// and store-link operations.
//
// The screens it pays and the menu whose exit dialog the back key toggles
// sit above it: they subscribe to its events while they are enabled, and an
// event nobody listens to pays or toggles nothing. The reward kinds are
// beside `rewardtype` (data/ads_manager_data.h).
#pragma once

#include <cstdint>
#include <string>

#include "data/ads_manager_data.h"
#include "engine/core/component.h"
#include "engine/core/event.h"

class AdsManager : public engine::Behaviour, public AdsManagerData {
 public:
  SK_CLASS(AdsManager)
  static constexpr float kMenuDelay = 1.0f;  // start-up to "Menu", game seconds
  // A resume this long after ShowRewardVideo counts as a watched video.
  static constexpr float kWatchedAfter = 0.03f;

  // A watched video's reward, paid in the frame after the report, once, with
  // its kind (kRewardBalls or kRewardChances; other kinds are not raised).
  engine::Event<uint8_t> rewardPaid;
  // The back key went down in the menu scene.
  engine::Event<> menuBack;

  // Set in the scene. Where the start-up leads: "Menu", or the level a designer asked for.
  std::string nextScene = "Menu";

  // Kept by the code: a reward waits for the next per-frame call.
  bool isrewarded = false;

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  // Arms the resume check; shows no video (the reward buttons go to
  // RMediationManager, which does not arm it).
  void ShowRewardVideo();
  // The resume check's delayed call: nothing to do.
  void RequestRewardVideoAd() {}
  // Loads "Menu" (`nextScene`), 1 s after start-up, unless something left
  // the start-up scene sooner.
  void LoadGamePlay();

  // The share sheet: plain, and through a chooser with a subject.
  void Share();
  void NativeShare();
  // A long toast.
  void ToastMessage(const std::string& message);
  // Store links: the game's market page, the maker's developer page, and the
  // two sibling games (each also counted with analytics).
  void RateMe();
  void ShowMoreGames();
  void OpenPlovane();
  void OpenDrusset();

  void Describe(engine::FieldWriter& w) const override;

 private:
  void PayReward();
  void BackKey();
};
