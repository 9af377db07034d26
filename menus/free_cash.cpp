#include "menus/free_cash.h"

#include <cmath>
#include <string>

#include "data/ads_manager_data.h"
#include "data/level_manager_data.h"
#include "data/saturating.h"
#include "engine/audio/audio_source.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "menus/menu_manager.h"
#include "menus/refusal.h"
#include "services/ads_manager.h"
#include "services/rmediation_manager.h"

using namespace engine;

namespace {

// A sector pays its coins when the bottle's neck rests at an angle of at
// least `from` and below `from` + 60 degrees.
struct Sector {
  float from;
  int32_t coins;
};
constexpr Sector kSectors[] = {{0, 10}, {60, 0}, {120, 10}, {180, 1000}, {240, 10}, {300, 500}};
constexpr int kTopPrizeSector = 4;  // shows the luck popup

constexpr float kDecay = -0.005f;       // of the speed, every frame
constexpr float kStopBelow = 0.05f;     // degrees a frame, either way
constexpr float kRadToDeg = 57.29578f;  // as the angle is read

// Uniform over the closed range, both ends included: the game's stream
// gives half-open ranges, so 2^24 equal steps are drawn and the last one
// lands on the slow end itself.
const Sector* SectorAt(float a) {
  for (const Sector& s : kSectors)
    if (a >= s.from && a < s.from + 60) return &s;
  return nullptr;
}

float StartSpeed() {
  constexpr int kSteps = 1 << 24;
  float t = static_cast<float>(Random::RangeInt(0, kSteps)) / static_cast<float>(kSteps - 1);
  return FreeCash::kFastestStart + (FreeCash::kSlowestStart - FreeCash::kFastestStart) * t;
}

}  // namespace

void FreeCash::Awake() { instance = this; }

void FreeCash::OnDestroy() {
  // The wheel goes (a scene change, the game's end) while the bottle still
  // turns: the spin can never stop now, and the chance it took was spent.
  PayCutShortSpin();
}

void FreeCash::OnEnable() {
  ShowChances();
  if (Button* buy = buycoinebtn.Get())
    buy->interactable = LevelManagerData::Coins() >= kChancePrice;
  // A spin left running when the page was hidden turns on from where it
  // was, and the spin button answers again while it does.
  onspin = false;
  ShowBalance();
  ShowSpinState();
  if (AdsManager* ads = AdsManager::Instance.Get()) {
    ads->rewardPaid.Subscribe(this, [this](uint8_t kind) {
      if (kind == AdsManagerData::kRewardChances) GetChanceOnVideoSuccess();
    });
  }
}

void FreeCash::OnDisable() {
  if (AdsManager* ads = AdsManager::Instance.Get()) ads->rewardPaid.Unsubscribe(this);
}

void FreeCash::OnSpinClick() {
  if (onspin) return;
  if (choices() < 1) {
    if (Button* spin = spinbtn.Get())
      Refusal::ShowOn(spin->GetObject(), Refusal::Words(1, choices(), "chance"));
    return;
  }
  MenuManager::Click();
  startspin = true;
  rotspeed = StartSpeed();
  {
    // The chance and the prize it will pay, in one commit: a spin cut short
    // by a kill is paid at the next start, never lost and never paid twice.
    engine::PrefsTransaction deed;
    choices(choices() - 1);
    StartSpinRecord(PrizeAhead());
  }
  ShowChances();
  onspin = true;
  ShowSpinState();
  if (AudioSource* src = asrc.Get()) {
    src->clip = rotclip;
    src->loop = true;
    src->Play();
  }
}

bool FreeCash::Turn(float& speed) {
  if (Object* b = bottle.Get()) {
    Transform& t = b->GetTransform();
    t.SetLocalRotation(Normalize(t.LocalRotation() * Quat::AxisAngle({0, 0, 1}, speed)));
  }
  // Kept in single precision, step for step, so a spin lasts the same number
  // of frames on every machine.
  speed = speed + speed * kDecay;
  return speed >= -kStopBelow && speed <= kStopBelow;
}

int32_t FreeCash::PrizeAhead() {
  // The spin played out ahead on the bottle itself, with the very steps the
  // frames will take, then undone: where it rests is where the frames will
  // bring it, to the last bit.
  Object* b = bottle.Get();
  if (!b) return 0;
  const Quat start = b->GetTransform().LocalRotation();
  float speed = rotspeed;
  // A spin stops within 1,200 frames; the bound only guards the loop.
  for (int frame = 0; frame < 100000 && !Turn(speed); ++frame) {
  }
  const Sector* s = bottledp ? SectorAt(Angle(bottledp->GetTransform().Position())) : nullptr;
  b->GetTransform().SetLocalRotation(start);
  return s ? s->coins : 0;
}

void FreeCash::Update() {
  if (!startspin) return;
  const bool stops = Turn(rotspeed);
  // Normal pitch while fast; below one degree a frame the ratchet's ticks
  // slow down with the bottle.
  if (AudioSource* src = asrc.Get()) src->pitch = std::min(std::fabs(rotspeed), 1.0f);
  if (stops) Stop();
}

void FreeCash::Stop() {
  rotspeed = 0;
  float a = bottledp ? Angle(bottledp->GetTransform().Position()) : -1;
  const Sector* s = SectorAt(a);
  // Paid in the commit that clears the spin's record (even 0 coins, or none
  // for an angle in no sector), so it is paid once.
  PaySpin(s ? s->coins : 0);
  if (s) {
    int sector = static_cast<int>(s - kSectors) + 1;
    Object* labels = wtxts.Get();
    if (labels && sector < labels->ChildCount())
      Tween::PunchScale(labels->GetChild(sector), {.x = 1.25f, .y = 1.25f}, {.time = 2.0f});
    if (sector == kTopPrizeSector)
      if (Object* popup = luckpopup.Get()) popup->SetActive(true);
  }
  startspin = false;
  onspin = false;
  if (AudioSource* src = asrc.Get()) {
    src->pitch = 1;
    src->Stop();
    src->PlayOneShot(clickclip);
  }
  ShowBalance();
  if (Button* buy = buycoinebtn.Get())
    buy->interactable = LevelManagerData::Coins() >= kChancePrice;
  ShowSpinState();
}

float FreeCash::Angle(Vec3 p) const {
  Vec3 pivot = bottle ? bottle->GetTransform().Position() : Vec3{};
  float a = std::atan2(p.y - pivot.y, p.x - pivot.x) * kRadToDeg;
  if (a < 0) a += 360;
  // A hair below the x axis, the sum rounds up to 360 itself, which no
  // sector holds: the neck is drawn in the last sector, so it reads there.
  if (a >= 360) a = std::nextafter(360.0f, 0.0f);
  return a;
}

void FreeCash::OnWatchVideoGetChanceClick() {
  MenuManager::Click();
  if (RMediationManager* mediation = RMediationManager::Instance.Get())
    mediation->ShowRewardVideo();
  // Set even when no video was ready: nothing is paid until one is watched.
  AdsManagerData::rewardtype = AdsManagerData::kRewardChances;
}

void FreeCash::GetChanceOnVideoSuccess() {
  {
    engine::PrefsTransaction deed;
    choices(SaturatingAdd(choices(), kChancesPerVideo));
  }
  ShowChances();
  ShowSpinState();
}

void FreeCash::OnBuyChanceClick() {
  if (LevelManagerData::Coins() < kChancePrice) {
    if (Button* buy = buycoinebtn.Get())
      Refusal::ShowOn(buy->GetObject(),
                      Refusal::Words(kChancePrice, LevelManagerData::Coins(), "coins"));
    return;
  }
  MenuManager::Click();
  {
    // The coins and the chance in one commit.
    engine::PrefsTransaction deed;
    LevelManagerData::Coins(LevelManagerData::Coins() - kChancePrice);
    choices(SaturatingAdd(choices(), 1));
  }
  ShowChances();
  ShowBalance();
  ShowSpinState();
}

void FreeCash::OnContinueBumberClick() {
  if (Object* popup = luckpopup.Get()) popup->SetActive(false);
}

void FreeCash::OnBackClick() {
  MenuManager::Click();
  MenuManager::Open(menu_page::kMain);
}

void FreeCash::ShowChances() {
  if (Text* t = choicedisp.Get()) t->SetText("Chance:" + std::to_string(choices()));
}

void FreeCash::ShowSpinState() {
  if (Button* spin = spinbtn.Get()) spin->interactable = !onspin && choices() >= 1;
}

void FreeCash::ShowBalance() {
  if (Text* t = coinsavailable.Get()) t->SetText(std::to_string(LevelManagerData::Coins()));
}

void FreeCash::Describe(FieldWriter& w) const {
  w.Field("wtxts", wtxts);
  w.Field("bottle", bottle);
  w.Field("bottledp", bottledp);
  w.Field("choicedisp", choicedisp);
  w.Field("buycoinebtn", buycoinebtn);
  w.Field("coinsavailable", coinsavailable);
  w.Field("luckpopup", luckpopup);
  w.Field("asrc", asrc);
  w.Field("rotclip", rotclip ? rotclip->Name() : std::string());
  w.Field("clickclip", clickclip ? clickclip->Name() : std::string());
  w.Field("spinbtn", spinbtn);
  w.Field("startspin", startspin);
  w.Field("onspin", onspin);
  w.Field("rotspeed", rotspeed);
  w.Field("choices", choices());
}
