// The level selection page: the levels of the theme chosen on the theme page
// as a grid of icons, each with its number, its stored stars and a lock while
// it is not yet open. Choosing an open level stores the theme and level for
// the gameplay scene and loads it.
//
// A level icon's direct children: 0 the number label, 1 to 3 the stars, 4 the
// lock badge. The icon object itself carries the button.
#pragma once

#include <vector>

#include "data/level_selection_data.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/sprite.h"

class LevelSelection : public engine::Behaviour, public LevelSelectionData {
 public:
  SK_CLASS(LevelSelection)

  // Set in the scene, in declaration order.
  std::vector<engine::ObjectRef> themeset;  // per theme: its grid and decoration
  std::vector<engine::ObjectRef> lvlicons;  // per theme: child i is the icon of level i
  engine::SpritePtr star_enable;
  engine::SpritePtr star_disable;
  engine::ObjectRef loading;  // shown from the choice until the gameplay scene is up

  void OnEnable() override;
  void InitLevelIcons();
  void OnGameIconClick(int lvlid);
  void OnBackClick();

  void Describe(engine::FieldWriter& w) const override;
};
