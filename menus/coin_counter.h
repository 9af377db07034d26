// The coin balance as a figure on a page: shown as it is when the page
// opens, and counted up or down to the new balance over a moment whenever
// the balance changes while the page shows (a prize, a purchase), so the
// player sees both what was paid and what is left.
//
// It reads the balance from the store every frame it shows, and writes its
// label only while the figure moves.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Text;
}  // namespace engine

class CoinCounter : public engine::Behaviour {
 public:
  SK_CLASS(CoinCounter)

  static constexpr float kCountSeconds = 0.6f;

  engine::Ref<engine::Text> label;  // set in the scene

  // The figure the label shows now.
  int32_t Shown() const { return shown_; }

  void OnEnable() override;
  void Update() override;
  void Describe(engine::FieldWriter& w) const override;

 private:
  void Write();

  int32_t shown_ = 0;
  int32_t from_ = 0, to_ = 0;
  float along_ = 1;  // 0 to 1 through the count; 1 when at rest
};
