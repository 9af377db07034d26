/*
 * Runs the main page in two stages: each enabling applies the sound state and restarts the
 * entrance animation, and Start then decides whether to lay the bonus popup on top. `audon` is the
 * one source for both the sound icon and the volume. The page buttons play the click and leave the
 * switching to MenuManager.
 */
#include "menus/menu.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "menus/menu_manager.h"
#include "services/ads_manager.h"

using namespace engine;

// Null for an index outside the list or an entry without an object, so a scene may wire fewer than
// six images.
Object* Menu::Anim(int index) const {
  if (index < 0 || index >= static_cast<int>(anims.size())) return nullptr;
  return anims[static_cast<size_t>(index)].GetObject();
}

void Menu::OnEnable() {
  ApplyAudioState();
  AnimateUI();
}

void Menu::Start() {
  // Start comes once per build of the scene, after the first showing's
  // OnEnable: the popup lands over a page that is already animating in.
  if (WelcomeBonusOffered()) return;
  // Returns before the offer is marked, so a later Start can still make it.
  if (!wcbonusref) {
    Log::Write("Menu: no welcome-bonus popup in this scene; the offer waits for one");
    return;
  }
  RT().Instantiate(wcbonusref, GetObject());
  // Stored before anything is claimed: the offer is made once, claimed or not.
  MarkWelcomeBonusOffered();
}

void Menu::ApplyAudioState() {
  if (Image* rend = audiorend.Get()) rend->sprite = audon ? audio_on : audio_off;
  AudioListener::SetVolume(audon ? 1.0f : 0.0f);
}

void Menu::AnimateUI() {
  // A page hidden in mid-animation or mid-pulse can leave odd scales behind. The scale-from tweens
  // below end at the scale they find, so it has to be 1 first.
  for (int i = 0; i < kAnimCount; ++i)
    if (Object* o = Anim(i)) o->GetTransform().SetLocalScale({1, 1, 1});
  Object* play = Anim(1);
  if (play) play->GetTransform().SetLocalScale({0, 0, 0});

  Tween::ScaleTo(play, {.x = 1, .y = 1}, {.time = 1, .ease = Ease::OutBack});
  if (Object* title = Anim(0)) {
    // The title flies from the play button to its own place; without a play button it starts where
    // it already is and only grows.
    Vec3 from = play ? play->GetTransform().Position() : title->GetTransform().Position();
    Tween::MoveFrom(title, from, {.time = 1, .ease = Ease::OutQuint});
    Tween::ScaleFrom(title, {.x = 0, .y = 0}, {.time = 1, .ease = Ease::OutQuint});
  }
  Tween::ScaleFrom(Anim(2), {.x = 0, .y = 0}, {.time = 1, .delay = 1.1f, .ease = Ease::OutQuint});
  Tween::ScaleFrom(Anim(3), {.x = 0, .y = 0}, {.time = 1, .delay = 1.3f, .ease = Ease::OutQuint});
  Tween::ScaleFrom(Anim(4), {.x = 0}, {.time = 1, .delay = 1.5f, .ease = Ease::OutQuint});
  Tween::ScaleFrom(Anim(5), {.x = 0}, {.time = 1, .delay = 1.75f, .ease = Ease::OutQuint});
  // Play reaches full size after 1 second and the pulse takes over at 2. Entry 5 is still
  // unfolding then, until 1.75 + 1 = 2.75 seconds.
  Invoke(SK_METHOD(Menu, AnimPlay), kPulseAfter);
}

void Menu::AnimPlay() {
  Tween::ScaleTo(Anim(1), {.x = 0.75f, .y = 0.75f},
                 {.time = 1, .ease = Ease::OutSine, .loop = LoopMode::PingPong});
}

void Menu::OnPlayClick() {
  MenuManager::Click();
  MenuManager::Open(menu_page::kThemeSelection);
}

void Menu::OnShareClick() {
  MenuManager::Click();
  if (AdsManager* ads = AdsManager::Instance.Get()) ads->Share();
}

void Menu::OnStoreClick() {
  MenuManager::Click();
  MenuManager::Open(menu_page::kShop);
}

void Menu::OnFreeCashClick() {
  MenuManager::Click();
  MenuManager::Open(menu_page::kFreeCash);
}

// Flips the flag first, since ApplyAudioState derives both icon and volume from it.
void Menu::OnAudioClick() {
  audon = !audon;
  ApplyAudioState();
}

void Menu::Describe(FieldWriter& w) const {
  w.Field("audio_on", audio_on ? audio_on->name : std::string());
  w.Field("audio_off", audio_off ? audio_off->name : std::string());
  w.Field("audiorend", audiorend);
  w.Field("anims", anims);
  w.Field("wcbonusref", static_cast<bool>(wcbonusref));
  w.Field("audon", audon);
}
