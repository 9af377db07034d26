/*
 * Shows the result of a finished level and leads on from it. Enabling the object starts the show:
 * the stored star count of LevelManager's current theme and level decides which stars grow in,
 * each with its own delayed EmitFx routine, while the coin texts are filled and the panels
 * animated. The routines share chimes_, which picks the sound for the next star. The level and
 * theme must therefore be set before the object is enabled. From there the buttons load a level
 * through LevelManager, open an unlock panel, or choose a menu page and load the Menu scene.
 */
#include "gameplay/level_complete.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/level_selection_data.h"
#include "data/menu_manager_data.h"
#include "data/theme_selection_data.h"
#include "data/themes.h"
#include "engine/audio/audio_source.h"
#include "engine/core/fields.h"
#include "engine/render/particle_emitter.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "gameplay/level_manager.h"
#include "services/ads_manager.h"

using namespace engine;

namespace {

constexpr int kClaimStars = 40;  // stars in a theme that claim the following one

// Does nothing when the reference resolves to no object, so callers needn't check.
void SetActive(const ObjectRef& o, bool on) {
  if (Object* obj = o.Get()) obj->SetActive(on);
}

}  // namespace

void LevelComplete::Awake() {
  SetActive(mcam, false);
  SetActive(theme2unlock, false);
}

void LevelComplete::OnEnable() {
  SetActive(mcam, true);
  LevelManager::ShowStrip(false);
  chimes_ = 0;

  const ObjectRef stars[] = {star1, star2, star3};
  // Next and Replay switch this object off and a later result switches it on again, so the stars
  // of the last result are cleared first.
  for (const ObjectRef& s : stars) SetActive(s, false);
  int count =
      LevelSelectionData::GetStarsVal(LevelManager::currenttheme, LevelManager::currentlevelid);
  // Any other count lights no star, which also keeps stars[k - 1] inside the array.
  if (count >= 1 && count <= 3) {
    for (int k = 1; k <= count; ++k) {
      // Stars start at 0.5, 1.0 and 1.5 seconds. The tween and EmitFx get the same delay, so burst
      // and chime come as the star begins to grow.
      float delay = 0.5f * static_cast<float>(k);
      Object* star = stars[k - 1].Get();
      if (!star) continue;
      star->SetActive(true);
      Tween::ScaleFrom(star, {.x = 0, .y = 0}, {.delay = delay, .ease = Ease::OutBack});
      StartRoutine(EmitFx(star->GetTransform().Position(), delay));
    }
  }
  ShowCoins(count);
  AnimatePanels();
}

void LevelComplete::ShowCoins(int stars) {
  // The level manager paid them at the last hit, with the stars: the screen
  // only shows what was paid, so leaving it early loses nothing.
  LevelManager* m = LevelManager::instance.Get();
  // Without a level manager the hits show as 0; the total below comes from a static call and
  // doesn't depend on it.
  int hits = m ? m->BottleHits() : 0;
  int pieces = hits * kCoinsPerPiece;
  int bonus = stars * kCoinsPerStar;
  if (Text* t = lvlcoins.Get())
    t->SetText(std::to_string(hits) + "X " + std::to_string(kCoinsPerPiece) + " =" +
               std::to_string(pieces));
  if (Text* t = bonuscoins.Get()) t->SetText(std::to_string(bonus));
  if (Text* t = totalcoins.Get()) t->SetText(std::to_string(LevelManager::Coins()));
}

void LevelComplete::AnimatePanels() {
  // The two slides come in from either side, then the rest pops in, one
  // every fifth of a second.
  const TweenOptions base{.ease = Ease::OutBack};
  auto at = [&](float delay, bool local) {
    TweenOptions o = base;
    o.delay = delay;
    o.isLocal = local;
    return o;
  };
  // anims needs at least two entries, and their order matters: the first two slide, the others
  // scale in.
  Tween::MoveFrom(anims[0], {.x = -500}, at(1.5f, true));
  Tween::MoveFrom(anims[1], {.x = 500}, at(1.5f, true));
  // Entries 2, 3 and 4 start at 1.7, 1.9 and 2.1 seconds.
  for (size_t i = 2; i < anims.size(); ++i)
    Tween::ScaleFrom(anims[i], {.x = 0}, at(1.7f + 0.2f * static_cast<float>(i - 2), false));
}

// The position is taken by value because the routine resumes after the OnEnable call that started
// it has returned.
Routine LevelComplete::EmitFx(Vec3 pos, float delay) {
  co_await Wait{delay};
  // The copy goes on the screen's canvas, which draws its particles over the
  // panels; a star's world position is its place on that canvas.
  Object* fx = RT().Instantiate(staremitfx, mcam.Get());
  if (fx) {
    fx->GetTransform().SetPosition(pos);
    if (auto* emitter = fx->GetComponent<ParticleEmitter>()) emitter->Emit(kBurstParticles);
  }
  if (AudioSource* src = fxsrc.Get()) {
    // The first star plays starclip, the second starclimb[0], the third starclimb[1]; the min
    // holds any later count at the last entry. An empty climb entry falls back to starclip.
    const ClipPtr& chime =
        chimes_ == 0 ? starclip : starclimb[static_cast<size_t>(std::min(chimes_, 2) - 1)];
    src->PlayOneShot(chime ? chime : starclip);
  }
  ++chimes_;
  if (fx) RT().Destroy(fx, 3.0f);
}

void LevelComplete::OnDisable() { SetActive(mcam, false); }

void LevelComplete::OnNextClick() {
  // Advanced before the unlock checks, so a click that ends at an unlock panel has moved the level
  // on too.
  LevelManager::currentlevelid += 1;
  // Tested whichever theme is being played: 40 stars in theme 0 with theme 1 still locked open the
  // panel instead of the next level. Once theme 1 is unlocked, the check falls through.
  if (ThemeSelectionData::GetTotalStars(0) >= kClaimStars && ThemeSelectionData::IsThemeLocked(1)) {
    SetActive(theme2unlock, true);
    return;
  }
  if (ThemeSelectionData::GetTotalStars(1) >= kClaimStars && ThemeSelectionData::IsThemeLocked(2)) {
    SetActive(theme3unlock, true);
    return;
  }
  int32_t size = ThemeLevelCount(LevelManager::currenttheme);
  if (size == 0) return;
  // Ids count from 0: in a theme of 70 levels, 69 still loads and 70 goes on to the theme page.
  if (LevelManager::currentlevelid < size) {
    if (LevelManager* m = LevelManager::instance.Get()) m->LoadLevel();
    GetObject()->SetActive(false);
    return;
  }
  // The theme is done: on to the theme page.
  MenuManagerData::currentid = menu_page::kThemeSelection;
  RT().LoadScene("Menu");
}

void LevelComplete::ClaimTheme(int32_t id) {
  // Only themes 1 and 2 can be claimed; other ids leave the progress and the scene as they are.
  if (id != 1 && id != 2) return;
  ThemeSelectionData::Setthemeunlocked(id);
  MenuManagerData::currentid = menu_page::kThemeSelection;
  RT().LoadScene("Menu");
}

void LevelComplete::OnReplayClick() {
  // Unlike OnNextClick, this leaves currentlevelid as it stands.
  GetObject()->SetActive(false);
  if (LevelManager* m = LevelManager::instance.Get()) m->LoadLevel();
}

void LevelComplete::OnHomeClick() {
  MenuManagerData::currentid = menu_page::kMain;
  RT().LoadScene("Menu");
}

void LevelComplete::OnShareClick() {
  if (AdsManager* ads = AdsManager::Instance.Get()) ads->Share();
}

void LevelComplete::OnMoreGamesClick() {
  if (AdsManager* ads = AdsManager::Instance.Get()) ads->OpenPlovane();
}

void LevelComplete::Describe(FieldWriter& w) const {
  w.Field("star1", star1);
  w.Field("star2", star2);
  w.Field("star3", star3);
  w.Field("mcam", mcam);
  w.Field("staremitfx", static_cast<bool>(staremitfx));
  w.Field("totalcoins", totalcoins);
  w.Field("lvlcoins", lvlcoins);
  w.Field("bonuscoins", bonuscoins);
  w.Field("anims", anims);
  w.Field("fxsrc", fxsrc);
  w.Field("starclip", starclip ? starclip->Name() : std::string());
  std::vector<std::string> climb;
  // A missing clip is written as an empty name, so the list keeps the positions of starclimb.
  for (const engine::ClipPtr& clip : starclimb) climb.push_back(clip ? clip->Name() : "");
  w.Field("starclimb", climb);
  w.Field("theme2unlock", theme2unlock);
  w.Field("theme3unlock", theme3unlock);
}
