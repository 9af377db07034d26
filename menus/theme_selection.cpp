#include "menus/theme_selection.h"

#include <string>

#include "data/level_manager_data.h"
#include "data/level_selection_data.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/platform/services.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menus/menu_manager.h"
#include "menus/refusal.h"
#include "services/ads_manager.h"

using namespace engine;

namespace {

// One locked-or-open tile: the stars of the theme before it fill its bar.
void RefreshTile(int32_t theme, Object* tile, Image* fillbar, Text* text) {
  // Theme 1 is measured by the stars of theme 0, theme 2 by those of theme 1.
  const int32_t stars = ThemeSelectionData::GetTotalStars(theme - 1);
  Button* choose = tile ? tile->GetComponent<Button>() : nullptr;
  if (ThemeSelectionData::IsThemeLocked(theme)) {
    // 30 stars fill 30 / 40 = 0.75 of the bar. The casts matter: whole-number division would give
    // 0 for anything below 40.
    if (fillbar)
      fillbar->fillAmount =
          static_cast<float>(stars) / static_cast<float>(ThemeSelection::kStarThreshold);
    // The 40 is written out here, so a change to `kStarThreshold` has to be made in this text too.
    if (text) text->SetText("Available stars-" + std::to_string(stars) + "/ 40");
    if (choose) choose->interactable = false;
    return;
  }
  if (choose) choose->interactable = true;
  // Nothing here shows the children again, so this relies on an open theme staying open.
  if (tile)
    for (int i = 0; i < tile->ChildCount(); ++i) tile->GetChild(i)->SetActive(false);
}

}  // namespace

void ThemeSelection::OnEnable() { CheckThemeLocks(); }

void ThemeSelection::CheckThemeLocks() {
  // Themes count from 0 but the tile names from 1: `theme2` is the tile of theme 1.
  RefreshTile(1, theme2.Get(), theme2fillbar.Get(), theme2text.Get());
  RefreshTile(2, theme3.Get(), theme3fillbar.Get(), theme3text.Get());
}

void ThemeSelection::OnThemeClick(int id) {
  MenuManager::Click();
  // Set before the page opens, because level selection reads it when enabled.
  LevelSelectionData::selectedtheme = static_cast<uint8_t>(id);
  MenuManager::Open(menu_page::kLevelSelection);
  // Analytics is optional; the page has already been switched, so only the event is skipped.
  if (!Services::analytics) return;
  EventResult result = Services::analytics->LogEvent("ThemeSelected", {{"themeno", id}});
  Log::Write(std::string("sending event:") + EventResultName(result));
}

void ThemeSelection::OnThemeBuywithCoinsClick(int themeid) {
  const int32_t price = PriceOf(themeid);
  if (price == 0) return;
  if (LevelManagerData::Coins() < price) {
    Log::Write("not enough coins");
    Refusal::ShowOn((themeid == 1 ? theme2 : theme3).Get(),
                    Refusal::Words(price, LevelManagerData::Coins(), "coins"));
    return;
  }
  MenuManager::Click();
  {
    // The coins and the unlock in one commit: never the one without the other.
    engine::PrefsTransaction deed;
    LevelManagerData::Coins(LevelManagerData::Coins() - price);
    Setthemeunlocked(themeid);
  }
  CheckThemeLocks();
}

void ThemeSelection::OnBackClick() {
  Log::Write("backclick");
  MenuManager::Click();
  MenuManager::Open(menu_page::kMain);
}

void ThemeSelection::plovane() {
  if (AdsManager* ads = AdsManager::Instance.Get()) ads->OpenPlovane();
}

void ThemeSelection::drusset() {
  if (AdsManager* ads = AdsManager::Instance.Get()) ads->OpenDrusset();
}

void ThemeSelection::Describe(FieldWriter& w) const {
  w.Field("theme2", theme2);
  w.Field("theme3", theme3);
  w.Field("theme2fillbar", theme2fillbar);
  w.Field("theme2text", theme2text);
  w.Field("theme3fillbar", theme3fillbar);
  w.Field("theme3text", theme3text);
}
