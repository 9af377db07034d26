// Class-wide values of the menu page switcher.
#pragma once

#include <cstdint>

#include "engine/core/handle.h"

class MenuManager;
class GlobalRegistry;

// The menu's page numbers, the values of `currentid`, in the order of
// MenuManager's `menupages`.
namespace menu_page {
inline constexpr int kMain = 0;
inline constexpr int kThemeSelection = 1;
inline constexpr int kLevelSelection = 2;
inline constexpr int kShop = 3;
inline constexpr int kFreeCash = 4;
inline constexpr int kExit = 5;  // the exit dialog, laid over the page shown
inline constexpr int kCount = 6;
}  // namespace menu_page

struct MenuManagerData {
  static inline engine::Ref<MenuManager> instance;  // the switcher of the loaded menu scene
  // The page the menu scene opens on; OpenPage keeps it at the page shown.
  static inline int32_t currentid = menu_page::kMain;

 protected:
  // The page OpenPage showed last; -1 none yet in this process.
  static inline int32_t lastid = -1;

 private:
  friend class GlobalRegistry;  // the script runner may read and set it
};
