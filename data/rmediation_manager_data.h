// Class-wide values of the ad-mediation bridge, which lives for the whole
// process.
#pragma once

#include <string>

#include "engine/core/handle.h"

class RMediationManager;

// Like every other process-wide value these are constant-initialised
// (std::string's constructors are constexpr), so they hold their initial
// value before any code runs, whatever the order of static initialisation.
struct RMediationManagerData {
  static inline engine::Ref<RMediationManager> Instance;
  // The service's application key: a build setting, filled in by the app
  // from config/settings.json before the bridge starts.
  static inline std::string appKeyR;
  // The demand-only rewarded video requested at start-up.
  static inline std::string REWARDED_INSTANCE_ID = "0";
};
