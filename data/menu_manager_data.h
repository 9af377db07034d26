// Class-wide values of the menu page switcher.
#pragma once

#include <cstdint>

#include "engine/core/handle.h"

class MenuManager;
class GlobalRegistry;

struct MenuManagerData {
  static inline engine::Ref<MenuManager> instance;  // the switcher of the loaded menu scene
  // The page the menu scene opens on; OpenPage keeps it at the page shown.
  static inline int32_t currentid = 0;

 protected:
  // The page OpenPage showed last; -1 none yet in this process.
  static inline int32_t lastid = -1;

 private:
  friend class GlobalRegistry;  // the script runner may read and set it
};
