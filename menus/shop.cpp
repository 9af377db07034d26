/*
 * Plays the click sound, then has MenuManager open the chosen page.
 */
#include "menus/shop.h"

#include "menus/menu_manager.h"

void Shop::OnBackClick() {
  MenuManager::Click();
  MenuManager::Open(menu_page::kMain);
}

void Shop::OnFreeCashClick() {
  MenuManager::Click();
  MenuManager::Open(menu_page::kFreeCash);
}
