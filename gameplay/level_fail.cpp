#include "gameplay/level_fail.h"

#include "data/ads_manager_data.h"
#include "data/menu_manager_data.h"
#include "data/sling_controller_data.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "gameplay/level_manager.h"
#include "services/ads_manager.h"
#include "services/rmediation_manager.h"

using namespace engine;

namespace {

void SetActive(const ObjectRef& o, bool on) {
  if (Object* obj = o.Get()) obj->SetActive(on);
}

}  // namespace

void LevelFail::Awake() { instance = this; }

void LevelFail::OnEnable() {
  SetActive(refcam, true);
  LevelManager::ShowStrip(false);
  if (Text* t = totcoins.Get()) t->SetText(std::to_string(LevelManager::Coins()));
  SetActive(GetBalls, true);
  SetActive(Fail, false);
  if (AdsManager* ads = AdsManager::Instance.Get()) {
    ads->rewardPaid.Subscribe(this, [this](uint8_t kind) {
      if (kind == AdsManagerData::kRewardBalls) OnGetExtraBallsSuccess();
    });
  }
}

void LevelFail::OnDisable() {
  if (AdsManager* ads = AdsManager::Instance.Get()) ads->rewardPaid.Unsubscribe(this);
  SetActive(refcam, false);
  LevelManager::ShowStrip(true);
}

void LevelFail::OnWatchVideoBallsClick() {
  // The screen stays as it is while the video plays; the ads coordinator
  // pays the balls in the frame after the video's reward, by this kind. A
  // video that is not there shows its toast, and the kind is set all the
  // same.
  if (RMediationManager* mediation = RMediationManager::Instance.Get())
    mediation->ShowRewardVideo();
  AdsManagerData::rewardtype = AdsManagerData::kRewardBalls;
}

void LevelFail::OnGetExtraBallsSuccess() {
  // A reward reaches the screen only while it offers the balls; one that
  // arrives with the screen closed (a repeated report, a level already
  // rebuilt) must not hand out balls or wake a finished level's sling.
  if (!GetObject()->ActiveInHierarchy()) {
    Log::Write("extra balls: the level-fail screen is not open; nothing granted");
    return;
  }
  SlingControllerData::ballcount += kExtraBalls;
  LevelManager::onpause = false;
  GetObject()->SetActive(false);
  if (LevelManager* m = LevelManager::instance.Get()) m->UpdateBallCount();
}

void LevelFail::OnNoBallsClick() {
  SetActive(GetBalls, false);
  SetActive(Fail, true);
  constexpr float kDelays[] = {0.25f, 0.5f, 0.65f, 0.85f, 1.0f};
  Tween::MoveFrom(anims[0], {.x = -500},
                  {.delay = kDelays[0], .ease = Ease::OutBack, .isLocal = true});
  Tween::MoveFrom(anims[1], {.x = 500},
                  {.delay = kDelays[1], .ease = Ease::OutBack, .isLocal = true});
  for (size_t i = 2; i < anims.size(); ++i)
    Tween::ScaleFrom(anims[i], {.x = 0}, {.delay = kDelays[i], .ease = Ease::OutBack});
}

void LevelFail::OnRetryClick() {
  if (LevelManager* m = LevelManager::instance.Get()) m->LoadLevel();
  GetObject()->SetActive(false);
}

void LevelFail::OnHomeClick() {
  MenuManagerData::currentid = menu_page::kMain;
  RT().LoadScene("Menu");
}

void LevelFail::OnMGClick() {
  if (AdsManager* ads = AdsManager::Instance.Get()) ads->OpenPlovane();
}

void LevelFail::Describe(FieldWriter& w) const {
  w.Field("refcam", refcam);
  w.Field("totcoins", totcoins);
  w.Field("GetBalls", GetBalls);
  w.Field("Fail", Fail);
  w.Field("anims", anims);
}
