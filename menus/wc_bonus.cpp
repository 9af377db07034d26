#include "menus/wc_bonus.h"

#include "data/level_manager_data.h"
#include "data/saturating.h"
#include "engine/audio/audio_source.h"
#include "engine/core/fields.h"
#include "engine/core/runtime.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

using namespace engine;

void WcBonus::OnClaimClick() {
  // Paid before anything moves, and the button goes dead in the same call,
  // so a second tap cannot pay twice.
  {
    engine::PrefsTransaction deed;
    LevelManagerData::Coins(SaturatingAdd(LevelManagerData::Coins(), kBonus));
  }
  ClearPopup();
}

void WcBonus::ClearPopup() {
  if (Button* b = claim.Get()) b->interactable = false;
  EmitCoins();
  RT().Destroy(GetObject(), kLinger);
}

void WcBonus::EmitCoins() {
  Vec3 from = claim ? claim.GetObject()->GetTransform().LocalPosition() : Vec3{};
  for (const Ref<Image>& coin : coins) {
    Object* o = coin.GetObject();
    if (!o) continue;
    o->SetActive(true);
    Tween::MoveFrom(o, from, {.time = 0.5f, .ease = Ease::OutQuad, .isLocal = true});
    // One fade per coin, each setting every coin's opacity: they fade as one.
    Tween::Value(GetObject(), 1, 0, [this](float v) { OnAlphaUpdate(v); }, {.delay = 0.25f});
  }
  if (AudioSource* src = GetObject()->GetComponent<AudioSource>()) src->PlayOneShot(coinemit);
}

void WcBonus::OnAlphaUpdate(float v) {
  for (const Ref<Image>& coin : coins)
    if (Image* image = coin.Get()) image->SetAlpha(v);
}

void WcBonus::Describe(FieldWriter& w) const {
  w.Field("coins", coins);
  w.Field("coinemit", coinemit ? coinemit->Name() : std::string());
  w.Field("claim", claim);
}
