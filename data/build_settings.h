// Settings of the build that the game's behaviours read: the store package
// ids of the game and of the maker's two sibling games, the maker's developer
// name and the forms of the store links. The app fills them from
// config/settings.json before the first scene; nothing here has a value of
// its own, so no link or id is written into a behaviour.
#pragma once

#include <string>

struct BuildSettings {
  static inline std::string gamePackage;
  static inline std::string plovanePackage;
  static inline std::string drussetPackage;
  static inline std::string developerName;
  // Link forms, each completed with "?id=..." (and more query) by the links.
  static inline std::string storeDetailsWeb;     // https://.../details
  static inline std::string storeDetailsMarket;  // market://details
  static inline std::string developerPageWeb;    // https://.../developer
};
