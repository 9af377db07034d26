/*
 * Moves a displayed figure toward the stored coin balance. OnEnable jumps straight to it, while
 * Update spots a changed balance, restarts the count and eases `shown_` from `from_` to `to_`,
 * with Write putting it on the label.
 */
#include "menus/coin_counter.h"

#include <cmath>
#include <string>

#include "data/level_manager_data.h"
#include "engine/core/fields.h"
#include "engine/core/runtime.h"
#include "engine/ui/text.h"

using namespace engine;

void CoinCounter::OnEnable() {
  shown_ = from_ = to_ = LevelManagerData::Coins();
  along_ = 1;
  Write();
}

void CoinCounter::Update() {
  const int32_t balance = LevelManagerData::Coins();
  if (balance != to_) {
    // A change during a count counts on from the figure shown.
    from_ = shown_;
    to_ = balance;
    along_ = 0;
  }
  if (along_ >= 1) return;
  along_ = std::min(1.0f, along_ + RT().Time().deltaTime / kCountSeconds);
  // Quick at first, settling on the last coins.
  float eased = 1 - (1 - along_) * (1 - along_);
  // Halfway from 100 to 600, `eased` is 0.75 and 475 shows; the end takes `to_` itself, free of
  // rounding.
  shown_ =
      along_ >= 1
          ? to_
          : from_ + static_cast<int32_t>(std::lround(static_cast<double>(to_ - from_) * eased));
  Write();
}

void CoinCounter::Write() {
  if (Text* t = label.Get()) t->SetText(std::to_string(shown_));
}

void CoinCounter::Describe(FieldWriter& w) const {
  w.Field("label", label);
  w.Field("shown", shown_);
}
