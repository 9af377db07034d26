// Easing curves: the standard Penner equations, named as the classic tween
// libraries name them, so that scene data and level files can say
// "easeOutBack" or "ease-out-back".
#pragma once

#include <optional>
#include <string_view>

namespace engine {

// One family per line.
// clang-format off
enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  // A decaying shake that starts and ends at 0: the curve of punch tweens.
  Punch,
};
// clang-format on

inline constexpr int kEaseCount = static_cast<int>(Ease::Punch) + 1;

// Progress t in 0..1 (clamped) to eased progress. Every curve gives exactly 0
// at t = 0 and exactly 1 at t = 1, except Punch, which gives 0 at both ends.
// Back and Elastic overshoot in between.
float Evaluate(Ease ease, float t);

// "easeOutExpo", "ease-out-expo", "EaseOutExpo", "outExpo", "linear",
// "punch": case, dashes, underscores and the "ease" prefix do not matter.
// nullopt for a name that is none of the curves.
std::optional<Ease> EaseFromName(std::string_view name);

// The camelCase name: "linear", "easeOutExpo", "punch".
const char* EaseName(Ease ease);

}  // namespace engine
