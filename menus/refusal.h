// How a button says no: it shakes and a tip beside it shows what was
// asked against what there is ("Needs 5000 coins: you have 1250"), for a
// moment. It plays no sound: a refused purchase or spin is silent.
//
// The scene puts one on each button that can refuse, with its tip (hidden
// at first, its first child a label); the behaviour that refuses calls Show.
// The tip goes as soon as the button changes its state (a chance bought
// lights the spin button up), since what it said is then no longer so.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Text;
}  // namespace engine

class Refusal : public engine::Behaviour {
 public:
  SK_CLASS(Refusal)

  static constexpr float kShakeSeconds = 0.4f;
  static constexpr float kTipSeconds = 1.8f;

  engine::ObjectRef tip;              // shown while the refusal reads
  engine::Ref<engine::Text> tiptext;  // what it says

  // "Needs PRICE UNIT: you have BALANCE".
  static std::string Words(int price, int balance, const std::string& unit);
  // Shakes the button and shows `text` on the tip.
  void Show(const std::string& text);
  // The refusal on `button` or on one of its children, if any, shown.
  static void ShowOn(engine::Object* where, const std::string& text);

  bool Shaking() const { return shakeLeft_ > 0; }

  void OnDisable() override;
  void Update() override;
  void Describe(engine::FieldWriter& w) const override;

 private:
  void HideTip();

  float shakeLeft_ = 0;
  engine::Vec3 rest_{};
  bool interactableWhenShown_ = false;
};
