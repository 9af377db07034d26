#include "services/ads_manager.h"

#include "data/menu_manager_data.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/services.h"
#include "services/store_links.h"

using namespace engine;

namespace {
constexpr const char* kStartupScene = "Startup";
constexpr const char* kMenuScene = "Menu";
constexpr const char* kGamePlayScene = "GamePlay";
// Rounding of the float clock must not turn a resume of exactly the
// threshold into a miss; a tenth of a millisecond is far below a frame.
constexpr double kClockSlack = 1e-4;

const char* kShareText =
    "Are you Intrested in slingshot to shoot bottles? Challenge your skills here!\n";
const char* kNativeShareText =
    "Intrested on slingshot to shoot bottles? Challenge your skills here!";
const char* kNativeShareSubject = "Challenge Me!";
const char* kChooserTitle = "Share Game Via..";
}  // namespace

void AdsManager::Start() {
  Instance = this;
  RT().DontDestroyOnLoad(GetObject());
  Invoke(SK_METHOD(AdsManager, LoadGamePlay), kMenuDelay);
}

void AdsManager::Update() {
  PayReward();
  if (RT().InputNow().backDown) BackKey();
}

void AdsManager::PayReward() {
  if (!isrewarded) return;
  // One flag, one payment, however many reports set it since the last frame.
  if (rewardtype == kRewardBalls || rewardtype == kRewardChances) rewardPaid.Raise(rewardtype);
  isrewarded = false;
}

void AdsManager::BackKey() {
  const std::string& scene = RT().ActiveSceneName();
  if (scene == kMenuScene) {
    menuBack.Raise();
  } else if (scene == kGamePlayScene) {
    // No confirmation, whatever screen is up: the back key leaves the level.
    RT().LoadScene(kMenuScene);
    MenuManagerData::currentid = menu_page::kMain;
  }
}

void AdsManager::OnApplicationPause(bool paused) {
  if (callbackpausetime < 0 || paused) return;
  double elapsed = Time().time - static_cast<double>(callbackpausetime);
  if (elapsed + kClockSlack >= kWatchedAfter) isrewarded = true;
  Invoke(SK_METHOD(AdsManager, RequestRewardVideoAd), 1.0f);
  callbackpausetime = -1;
}

void AdsManager::ShowRewardVideo() { callbackpausetime = static_cast<float>(Time().time); }

void AdsManager::LoadGamePlay() {
  // Only from the start-up scene: a player never leaves it sooner, but a QA
  // script or a tool that went straight into a level keeps its level.
  if (RT().ActiveSceneName() != kStartupScene) {
    Log::Write("start-up: already in '" + RT().ActiveSceneName() + "'; the menu is not loaded");
    return;
  }
  RT().LoadScene(nextScene);
}

void AdsManager::Share() {
  Intent intent;
  intent.SetAction(Intent::ACTION_SEND);
  intent.SetType("text/plain");
  intent.PutExtra(Intent::EXTRA_TEXT, kShareText + store_links::StorePageOfGame());
  if (Services::os) Services::os->StartActivity(intent);
}

void AdsManager::NativeShare() {
  Intent intent;
  intent.SetAction(Intent::ACTION_SEND);
  intent.SetType("text/plain");
  intent.PutExtra(Intent::EXTRA_SUBJECT, kNativeShareSubject);
  intent.PutExtra(Intent::EXTRA_TEXT, kNativeShareText + store_links::StorePageOfGame());
  Intent chooser = Intent::CreateChooser(intent, kChooserTitle);
  if (Services::os) Services::os->StartActivity(chooser);
}

void AdsManager::ToastMessage(const std::string& message) {
  if (Services::os) Services::os->ShowToast(message, ToastLength::Long);
}

void AdsManager::RateMe() {
  if (Services::os) Services::os->OpenUrl(store_links::MarketOfGame());
}

void AdsManager::ShowMoreGames() {
  if (Services::os) Services::os->OpenUrl(store_links::DeveloperPage());
}

void AdsManager::OpenPlovane() {
  if (Services::os) Services::os->OpenUrl(store_links::MarketOfPlovane());
  if (Services::analytics) Services::analytics->LogEvent("PlovaneGameClicked", {});
}

void AdsManager::OpenDrusset() {
  if (Services::os) Services::os->OpenUrl(store_links::MarketOfDrusset());
  if (Services::analytics) Services::analytics->LogEvent("DrussetGameClicked", {});
}

void AdsManager::Describe(FieldWriter& w) const {
  w.Field("nextScene", nextScene);
  w.Field("isrewarded", isrewarded);
  w.Field("callbackpausetime", callbackpausetime);
  w.Field("rewardtype", rewardtype);
}
