#include "menus/refusal.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {
constexpr float kShakeWidth = 10;  // reference pixels, at the start
constexpr float kShakesPerSecond = 14;
}  // namespace

std::string Refusal::Words(int price, int balance, const std::string& unit) {
  return "Needs " + std::to_string(price) + " " + unit + ": you have " + std::to_string(balance);
}

void Refusal::Show(const std::string& text) {
  if (!GetObject()->ActiveInHierarchy()) return;
  // A shake over a shake keeps the first one's rest.
  if (shakeLeft_ <= 0) rest_ = GetTransform().LocalPosition();
  shakeLeft_ = kShakeSeconds;
  if (Text* t = tiptext.Get()) t->SetText(text);
  if (const Button* b = GetObject()->GetComponent<Button>())
    interactableWhenShown_ = b->interactable;
  if (Object* o = tip.Get()) o->SetActive(true);
  CancelInvokes();
  Invoke(SK_METHOD(Refusal, HideTip), kTipSeconds);
}

void Refusal::ShowOn(Object* where, const std::string& text) {
  if (!where) return;
  Refusal* r = where->GetComponent<Refusal>();
  if (!r) {
    auto below = where->GetComponentsInChildren<Refusal>();
    if (!below.empty()) r = below.front();
  }
  if (r) r->Show(text);
}

void Refusal::Update() {
  if (const Button* b = GetObject()->GetComponent<Button>();
      b && b->interactable != interactableWhenShown_ && tip && tip->ActiveSelf())
    HideTip();
  if (shakeLeft_ <= 0) return;
  shakeLeft_ -= RT().Time().deltaTime;
  Transform& t = GetTransform();
  if (shakeLeft_ <= 0) {
    t.SetLocalPosition(rest_);
    return;
  }
  float fade = shakeLeft_ / kShakeSeconds;
  float phase = (kShakeSeconds - shakeLeft_) * kShakesPerSecond * 2 * 3.14159265f;
  t.SetLocalPosition(rest_ + Vec3{kShakeWidth * fade * std::sin(phase), 0, 0});
}

void Refusal::HideTip() {
  if (Object* o = tip.Get()) o->SetActive(false);
}

void Refusal::OnDisable() {
  // Left mid-shake, the button is back where it belongs when next shown.
  if (shakeLeft_ > 0) GetTransform().SetLocalPosition(rest_);
  shakeLeft_ = 0;
  HideTip();
}

void Refusal::Describe(FieldWriter& w) const {
  w.Field("tip", tip);
  w.Field("tiptext", tiptext);
  w.Field("shaking", Shaking());
}
