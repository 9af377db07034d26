/*
 * Turns linear progress into eased progress and maps curve names to curves and back. Evaluate()
 * settles the end points and NaN itself and passes only progress strictly between 0 and 1 to
 * Inner(), whose formulas need not hit the ends exactly. One table serves both name directions:
 * EaseName() indexes it, while EaseFromName() searches it after reducing both sides with
 * Canonical().
 */
#include "engine/tween/easing.h"

#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/math.h"

namespace engine {

namespace {

// Four parabolas of the same steepness, each centred on its own stretch and lifted so that
// neighbours meet at 1. At t = 1/d1 the first gives 7.5625 / 7.5625 = 1, and the second, centred
// at 1.5/d1, gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
  constexpr float n1 = 7.5625f;
  constexpr float d1 = 2.75f;
  if (t < 1.0f / d1) return n1 * t * t;
  if (t < 2.0f / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}

// The curve between the exact end points; Evaluate() pins t = 0 and t = 1.
float Inner(Ease ease, float t) {
  constexpr float c1 = 1.70158f;     // the classic back overshoot
  constexpr float c2 = c1 * 1.525f;  // its in-out form
  constexpr float c3 = c1 + 1.0f;
  constexpr float c4 = 2.0f * kPi / 3.0f;
  constexpr float c5 = 2.0f * kPi / 4.5f;
  // The progress still to go. Out curves are the In curves turned round, 1 - f(1 - t): OutQuad at
  // t = 0.75 gives 1 - 0.25 * 0.25 = 0.9375.
  const float u = 1.0f - t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - u * u;
    case Ease::InOutQuad:
      // Each half covers half the range and they meet at 0.5: t = 0.25 gives 0.125, t = 0.75 gives
      // 1 - 0.25 / 2 = 0.875. The other in-out powers follow the same pattern.
      return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.0f - u * u * u;
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1.0f - u * u * u * u;
    case Ease::InOutQuart:
      return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint:
      return 1.0f - u * u * u * u * u;
    case Ease::InOutQuint:
      return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InExpo:
      // At t = 0 this would be 2^-10, about 0.001, so the exact 0 has to come from Evaluate().
      return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - u * u);
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
    case Ease::InBack:
      // Negative until t = c1 / c3, about 0.63: the curve first pulls back below its start.
      // Callers must accept results outside 0..1.
      return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack:
      return 1 - c3 * u * u * u + c1 * u * u;
    case Ease::InOutBack:
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::InElastic:
      return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
    case Ease::OutElastic:
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    case Ease::InOutElastic:
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                      : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
    case Ease::InBounce:
      return 1 - OutBounce(u);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // Both arguments sweep the full 0..1 within their half, falling in the first and rising in
      // the second, so the small bounces sit at the ends and the large ones in the middle.
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::Punch: {
      // A sine of period 0.3 under an exponential decay: three and a bit
      // swings, the first the widest.
      constexpr float period = 0.3f;
      return std::pow(2.0f, -10 * t) * std::sin(t * 2 * kPi / period);
    }
  }
  // Reached only by a value outside the enum, which is then treated as linear.
  return t;
}

struct NamedEase {
  Ease ease;
  const char* name;
};

// A new curve needs its enumerator before Punch, because kEaseCount is derived from Punch, and a
// row at the same position here. A forgotten row leaves a zeroed entry at the end, which reads as
// Linear and fails the check below.
constexpr NamedEase kNames[kEaseCount] = {
    {Ease::Linear, "linear"},
    {Ease::InQuad, "easeInQuad"},
    {Ease::OutQuad, "easeOutQuad"},
    {Ease::InOutQuad, "easeInOutQuad"},
    {Ease::InCubic, "easeInCubic"},
    {Ease::OutCubic, "easeOutCubic"},
    {Ease::InOutCubic, "easeInOutCubic"},
    {Ease::InQuart, "easeInQuart"},
    {Ease::OutQuart, "easeOutQuart"},
    {Ease::InOutQuart, "easeInOutQuart"},
    {Ease::InQuint, "easeInQuint"},
    {Ease::OutQuint, "easeOutQuint"},
    {Ease::InOutQuint, "easeInOutQuint"},
    {Ease::InSine, "easeInSine"},
    {Ease::OutSine, "easeOutSine"},
    {Ease::InOutSine, "easeInOutSine"},
    {Ease::InExpo, "easeInExpo"},
    {Ease::OutExpo, "easeOutExpo"},
    {Ease::InOutExpo, "easeInOutExpo"},
    {Ease::InCirc, "easeInCirc"},
    {Ease::OutCirc, "easeOutCirc"},
    {Ease::InOutCirc, "easeInOutCirc"},
    {Ease::InBack, "easeInBack"},
    {Ease::OutBack, "easeOutBack"},
    {Ease::InOutBack, "easeInOutBack"},
    {Ease::InElastic, "easeInElastic"},
    {Ease::OutElastic, "easeOutElastic"},
    {Ease::InOutElastic, "easeInOutElastic"},
    {Ease::InBounce, "easeInBounce"},
    {Ease::OutBounce, "easeOutBounce"},
    {Ease::InOutBounce, "easeInOutBounce"},
    {Ease::Punch, "punch"},
};

// EaseName() indexes the table by the enum's value.
constexpr bool TableInEnumOrder() {
  for (int i = 0; i < kEaseCount; ++i)
    if (static_cast<int>(kNames[i].ease) != i) return false;
  return true;
}
static_assert(TableInEnumOrder());

// Lower case without separators or the "ease" prefix: "ease-Out_expo" and
// "easeOutExpo" both become "outexpo".
std::string Canonical(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    if (c == '-' || c == '_' || c == ' ') continue;
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the cast to unsigned char first.
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  // Tested after lowering and stripping, so "EASE_" counts as a prefix too. A bare "ease" is kept
  // whole and matches no curve.
  if (out.size() > 4 && out.compare(0, 4, "ease") == 0) out.erase(0, 4);
  return out;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // Written as a negation because comparisons with NaN are false: t <= 0 would let NaN through to
  // Inner().
  if (!(t > 0.0f)) return 0.0f;  // also NaN
  if (t >= 1.0f) return ease == Ease::Punch ? 0.0f : 1.0f;
  return Inner(ease, t);
}

std::optional<Ease> EaseFromName(std::string_view name) {
  std::string wanted = Canonical(name);
  if (wanted.empty()) return std::nullopt;
  for (const NamedEase& n : kNames)
    if (Canonical(n.name) == wanted) return n.ease;
  return std::nullopt;
}

const char* EaseName(Ease ease) {
  int i = static_cast<int>(ease);
  // An integer cast to Ease may lie outside the table; the range check turns it into "unknown"
  // instead of an out-of-bounds read.
  return i >= 0 && i < kEaseCount ? kNames[i].name : "unknown";
}

}  // namespace engine
