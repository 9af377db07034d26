// The lucky wheel, page 4 of the menu: a bottle spins over six prize
// sectors and the sector it rests in pays coins. A spin costs one chance;
// chances are bought for 500 coins or two are paid for a rewarded video.
//
// The spin runs per frame: each frame the bottle turns by `rotspeed`
// degrees and the speed keeps 99.5 % of itself, and the spin ends once it
// is within 0.05 degrees a frame of standing. So a spin is a fixed number of
// frames (1,058 from -10 degrees a frame, 1,196 from -20); a frame is the
// game's step of 1/60 s whatever the display draws, so that is 17.6 to
// 19.9 s on every display.
#pragma once

#include <cstdint>

#include "data/free_cash_data.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class AudioSource;
class Button;
class Text;
}  // namespace engine

class FreeCash : public engine::Behaviour, public FreeCashData {
 public:
  SK_CLASS(FreeCash)

  // One chance, in coins; the chances a watched video pays.
  static constexpr int32_t kChancePrice = 500;
  static constexpr int32_t kChancesPerVideo = 2;
  // The start speed is drawn from this closed range, in degrees a frame.
  static constexpr float kFastestStart = -20.0f;
  static constexpr float kSlowestStart = -10.0f;

  // Set in the scene, in declaration order.
  engine::ObjectRef wtxts;  // children 1 to 6: the labels of sectors 1 to 6
  engine::ObjectRef bottle;
  engine::ObjectRef bottledp;  // turns with the bottle, out along its neck
  engine::Ref<engine::Text> choicedisp;
  engine::Ref<engine::Button> buycoinebtn;
  engine::Ref<engine::Text> coinsavailable;
  engine::ObjectRef luckpopup;
  engine::Ref<engine::AudioSource> asrc;
  engine::ClipPtr rotclip;
  engine::ClipPtr clickclip;
  // The spin button: greyed while no chance is left and while the bottle
  // turns, as the button ignores presses then.
  engine::Ref<engine::Button> spinbtn;
  // Kept by the code.
  bool startspin = false;
  bool onspin = false;
  float rotspeed = 0;  // degrees this frame; zero or negative

  // While enabled (the page shown), the ads coordinator's payments of wheel
  // chances reach GetChanceOnVideoSuccess.
  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnSpinClick();
  void OnWatchVideoGetChanceClick();
  void OnBuyChanceClick();
  void OnContinueBumberClick();
  void OnBackClick();
  // What a paid-out video of wheel chances does.
  void GetChanceOnVideoSuccess();

  // The angle of a world point seen from the bottle, in degrees from the
  // world x axis toward y, from 0 up to but never reaching 360.
  float Angle(engine::Vec3 p) const;

  void Describe(engine::FieldWriter& w) const override;

 private:
  // One frame of the spin: the bottle turns by `speed`, then the speed
  // decays; true when the spin has come to its stop.
  bool Turn(float& speed);
  // The coins the spin now starting at `rotspeed` will pay where it stops.
  int32_t PrizeAhead();
  void Stop();
  void ShowChances();
  void ShowBalance();
  void ShowSpinState();
};
