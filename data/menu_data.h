// The main menu page's class-wide sound flag and its welcome-bonus marker.
#pragma once

struct MenuData {
  // Not persisted on purpose: every launch starts with sound on.
  static inline bool audon = true;

 protected:
  // "WCBonus" is present once the welcome bonus has been offered.
  static bool WelcomeBonusOffered();
  // Written when the popup is shown, before any claim, so it shows once.
  static void MarkWelcomeBonusOffered();
};
