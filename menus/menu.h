// The main menu page: an entrance animation on six images each time the page
// is shown, then an endless pulse on the play button; the sound toggle, whose
// state lasts as long as the process; the buttons to theme selection, share,
// the shop and the lucky wheel; and, the first time the page ever starts on
// this installation, the welcome-bonus popup.
#pragma once

#include <vector>

#include "data/menu_data.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/runtime.h"
#include "engine/ui/sprite.h"

namespace engine {
class Image;
}

class Menu : public engine::Behaviour, public MenuData {
 public:
  SK_CLASS(Menu)

  // Set in the scene, in declaration order.
  engine::SpritePtr audio_on;
  engine::SpritePtr audio_off;
  engine::Ref<engine::Image> audiorend;
  // Entry 1 grows and then pulses; entry 0 flies out of it; 2 and 3 pop in
  // after a second, 4 and 5 unfold sideways after them.
  std::vector<engine::Ref<engine::Image>> anims;
  engine::Prefab wcbonusref;  // the welcome-bonus popup

  void OnEnable() override;
  void Start() override;

  void OnPlayClick();
  void OnShareClick();
  void OnStoreClick();
  void OnFreeCashClick();
  void OnAudioClick();

  void AnimateUI();
  void AnimPlay();

  void Describe(engine::FieldWriter& w) const override;

  static constexpr int kAnimCount = 6;
  static constexpr float kPulseAfter = 2.0f;  // seconds from the start of AnimateUI

 private:
  void ApplyAudioState();
  engine::Object* Anim(int index) const;
};
