// How the desktop's simulated ad network behaves, so that a tester can make
// videos succeed, have no fill, or fail to show.
#pragma once

#include <optional>

#include "engine/platform/ad_mediation.h"

namespace engine {

struct SimulatedAdSettings {
  float fill = 1.0f;                   // share of loads that bring a video, 0 to 1
  float loadSeconds = 2.0f;            // from a load to the video being available
  float videoSeconds = 10.0f;          // length of a video
  std::optional<AdError> showFailure;  // when set, every show fails with it
};

}  // namespace engine
