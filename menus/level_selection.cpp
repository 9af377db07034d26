/*
 * Redraws the page from stored progress each time it is enabled: OnEnable shows the selected
 * theme's grid, then InitLevelIcons writes numbers, stars and locks onto its icons. Both read
 * `selectedtheme`, so it must be set before the page is shown. A click on an icon passes that
 * theme and the level to LevelManagerData, then loads the gameplay scene.
 */
#include "menus/level_selection.h"

#include <string>

#include "data/level_manager_data.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menus/menu_manager.h"

using namespace engine;

namespace {

constexpr int kNumberChild = 0;
constexpr int kFirstStarChild = 1;
constexpr int kLockChild = 4;

}  // namespace

void LevelSelection::OnEnable() {
  for (size_t t = 0; t < themeset.size(); ++t)
    if (Object* o = themeset[t].Get()) o->SetActive(t == selectedtheme);
  InitLevelIcons();
}

void LevelSelection::InitLevelIcons() {
  // selectedtheme comes from theme selection, always 0 to 2; a script can
  // set any byte, which must show an empty page rather than crash.
  if (selectedtheme >= lvlicons.size() || !lvlicons[selectedtheme]) {
    Log::Write("LevelSelection: no level icons for theme " + std::to_string(selectedtheme));
    return;
  }
  // The index of the last open level, not a count: at 3, icons 0 to 3 can be pressed and icon 4
  // onward is locked.
  const int32_t unlocked = GetUnlockLvlinTheme(selectedtheme);
  Object* grid = lvlicons[selectedtheme].Get();
  for (int i = 0; i < grid->ChildCount(); ++i) {
    Object* icon = grid->GetChild(i);
    if (Object* number = icon->GetChild(kNumberChild))
      if (Text* label = number->GetComponent<Text>()) label->SetText(std::to_string(i + 1));
    const uint8_t stars = GetStarsVal(selectedtheme, i);
    // With 2 stored stars, children 1 and 2 get `star_enable` and child 3 `star_disable`. Both
    // cases assign a sprite, so nothing stays from an earlier showing.
    for (int k = 1; k <= 3; ++k)
      if (Object* star = icon->GetChild(kFirstStarChild + k - 1))
        if (Image* image = star->GetComponent<Image>())
          image->sprite = k <= stars ? star_enable : star_disable;
    const bool locked = i > unlocked;
    if (Button* button = icon->GetComponent<Button>()) button->interactable = !locked;
    if (Object* lock = icon->GetChild(kLockChild)) lock->SetActive(locked);
  }
}

void LevelSelection::OnGameIconClick(int lvlid) {
  if (Object* o = loading.Get()) o->SetActive(true);
  MenuManager::Click();
  // Stored as passed: a locked level is held back by its disabled button, not here. Both values
  // must be set before the scene loads.
  LevelManagerData::currentlevelid = lvlid;
  LevelManagerData::currenttheme = selectedtheme;
  RT().LoadScene("GamePlay");
}

void LevelSelection::OnBackClick() {
  MenuManager::Click();
  MenuManager::Open(menu_page::kThemeSelection);
}

void LevelSelection::Describe(FieldWriter& w) const {
  w.Field("themeset", themeset);
  w.Field("lvlicons", lvlicons);
  w.Field("star_enable", star_enable ? star_enable->name : std::string());
  w.Field("star_disable", star_disable ? star_disable->name : std::string());
  w.Field("loading", loading);
  w.Field("selectedtheme", selectedtheme);
}
