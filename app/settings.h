// The build's settings, from config/settings.json: the store package ids of
// the game and its two sibling games, the maker's developer name, the forms
// of the store links, the ad-mediation app key and how the desktop's
// simulated ad network behaves. A file with an error stops the game with a
// message naming the file and the field; a missing file means the built-in
// defaults, which the log says.
#pragma once

#include <string>

#include "engine/platform/simulated_ad_settings.h"

namespace app {

struct Settings {
  std::string gamePackage = "com.skarnel.slingshot";
  std::string plovanePackage = "com.skarnel.plovane";
  std::string drussetPackage = "com.skarnel.drusset";
  std::string developerName = "Skarnel Games";
  std::string detailsWeb = "https://play.google.com/store/apps/details";
  std::string detailsMarket = "market://details";
  std::string developerWeb = "https://play.google.com/store/apps/developer";
  std::string appKey = "85460dcd";
  engine::SimulatedAdSettings ads;
};

// Reads `path` into `out`. A missing file leaves the defaults and returns
// true with `note` saying so, unless the file was `asked` for by name; any
// error returns false with `error` naming the file and the field
// ("config/settings.json: ads.app_key: ...").
bool LoadSettings(const std::string& path, Settings& out, std::string& error, std::string& note,
                  bool asked = false);
// The same for a text already read, `name` standing for the file.
bool ParseSettings(const std::string& text, const std::string& name, Settings& out,
                   std::string& error);

// Puts the settings where the game's behaviours read them.
void ApplySettings(const Settings& settings);

}  // namespace app
