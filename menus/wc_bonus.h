// The welcome-bonus popup, shown once per installation over the main menu
// (which stores "WCBonus" as it shows it). Its claim button pays 500 coins
// once: the coins fly out of the button and fade, the coin sound plays, and
// the popup removes itself 2 seconds later.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class WcBonus : public engine::Behaviour {
 public:
  SK_CLASS(WcBonus)

  static constexpr int32_t kBonus = 500;
  // How long the popup stays after the claim, in game seconds.
  static constexpr float kLinger = 2.0f;

  // Set in the popup's template, in declaration order. Every coin carries
  // an Image and starts hidden; the popup's object carries an AudioSource.
  std::vector<engine::Ref<engine::Image>> coins;
  engine::ClipPtr coinemit;
  engine::Ref<engine::Button> claim;

  void OnClaimClick();
  // The step of the coins' fade: v is their opacity.
  void OnAlphaUpdate(float v);

  void Describe(engine::FieldWriter& w) const override;

 private:
  void ClearPopup();
  void EmitCoins();
};
