// The theme selection page: three theme tiles. Theme 0 is always open;
// themes 1 and 2 stay locked until claimed on the level-complete screen
// (40 stars in the theme before) or bought here with coins. A locked tile
// shows the star progress toward its threshold and offers the purchase;
// choosing an open theme stores it and opens level selection. Two buttons
// lead to the store pages of the maker's sibling games.
//
// The tiles `theme2` and `theme3` carry the button that chooses theme 1 or
// 2; their direct children are the lock decorations (the progress bar and
// text, the buy button), all hidden once the theme is open.
#pragma once

#include <cstdint>

#include "data/theme_selection_data.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ThemeSelection : public engine::Behaviour, public ThemeSelectionData {
 public:
  SK_CLASS(ThemeSelection)

  // Set in the scene, in declaration order.
  engine::ObjectRef theme2;
  engine::ObjectRef theme3;
  engine::Ref<engine::Image> theme2fillbar;
  engine::Ref<engine::Text> theme2text;
  engine::Ref<engine::Image> theme3fillbar;
  engine::Ref<engine::Text> theme3text;

  static constexpr int32_t kStarThreshold = 40;
  // The price of a locked theme in coins; 0 for a theme that has none.
  static constexpr int32_t PriceOf(int32_t themeid) {
    return themeid == 1 ? 5000 : themeid == 2 ? 10000 : 0;
  }

  void OnEnable() override;
  void CheckThemeLocks();
  void OnThemeClick(int id);
  void OnThemeBuywithCoinsClick(int themeid);
  void OnBackClick();
  void plovane();
  void drusset();

  void Describe(engine::FieldWriter& w) const override;
};
