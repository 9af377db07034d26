// The coordinator of the game's services, on the start-up object that lives
// as long as the process: it leads from the start-up scene to "Menu", pays a
// finished rewarded video's reward by kind in the frame after the report,
// handles the back key in the two game scenes, and carries the share, toast
// and store-link operations.
//
// Reward kinds (`rewardtype`): 0 none, 1 three extra balls (the level-fail
// screen), 2 two wheel chances (the lucky-wheel page); any other pays nothing.
#pragma once

#include <functional>
#include <string>

#include "data/ads_manager_data.h"
#include "engine/core/component.h"

class AdsManager : public engine::Behaviour, public AdsManagerData {
 public:
  SK_CLASS(AdsManager)
  static constexpr float kMenuDelay = 1.0f;  // start-up to "Menu", game seconds
  // A resume this long after ShowRewardVideo counts as a watched video.
  static constexpr float kWatchedAfter = 0.03f;
  static constexpr uint8_t kRewardBalls = 1, kRewardChances = 2;

  // Set in the scene. The screens a reward is paid to, and the menu whose
  // exit dialog the back key toggles, call into this coordinator, so it
  // reaches them through these rather than by their classes: each calls the
  // operation of that name on the class's registered instance, and does
  // nothing while there is none.
  std::function<void()> OnGetExtraBallsSuccess;   // LevelFail's instance
  std::function<void()> GetChanceOnVideoSuccess;  // FreeCash's instance
  std::function<bool()> ExitStatus;               // MenuManager's instance
  std::function<void(bool isopen)> ExitPage;      // MenuManager's instance
  // Where the start-up leads: "Menu", or the level a designer asked for.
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
