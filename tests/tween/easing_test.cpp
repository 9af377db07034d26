// Easing curves: exact end points for every curve, the well-known values of
// the Penner equations in between, and the names scene data uses.
#include "engine/tween/easing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// The code checks the easing functions from two sides: what holds for every curve, and known
// values of single curves. AllCurves casts 0 to kEaseCount - 1 to Ease, so the enumerators must be
// contiguous from zero, and that list feeds the EveryCurve suite. The plain tests use tables and
// sampled progress instead. EaseName serves as both subject and label, naming the generated cases
// and the failure messages.
std::vector<Ease> AllCurves() {
  std::vector<Ease> all;
  all.reserve(kEaseCount);
  for (int i = 0; i < kEaseCount; ++i) all.push_back(static_cast<Ease>(i));
  return all;
}

class EveryCurve : public testing::TestWithParam<Ease> {};

TEST_P(EveryCurve, EndsExactlyOnItsEndPoints) {
  Ease e = GetParam();
  // Punch is a shake around the start value, so it ends back on 0 where other curves arrive at 1.
  float end = e == Ease::Punch ? 0.0f : 1.0f;
  // The comparison is exact on purpose: a bare 1 - 2^(-10t) gives about 0.99902 at t = 1, which
  // would leave a tween just short of its target.
  EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
  EXPECT_EQ(Evaluate(e, 1.0f), end);
  // Progress outside 0..1 is clamped, never extrapolated.
  EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
  EXPECT_EQ(Evaluate(e, 1.5f), end);
}

TEST_P(EveryCurve, NameRoundTripsInBothSpellings) {
  Ease e = GetParam();
  std::string camel = EaseName(e);
  EXPECT_EQ(EaseFromName(camel), e) << camel;
  // easeInOutSine -> ease-in-out-sine
  std::string kebab;
  for (char c : camel) {
    // The cast to unsigned char is required because std::isupper and std::tolower are undefined
    // for negative char values.
    if (std::isupper(static_cast<unsigned char>(c))) {
      kebab += '-';
      kebab += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else {
      kebab += c;
    }
  }
  EXPECT_EQ(EaseFromName(kebab), e) << kebab;
}

INSTANTIATE_TEST_SUITE_P(Ease, EveryCurve, testing::ValuesIn(AllCurves()),
                         [](const testing::TestParamInfo<Ease>& test) {
                           // GoogleTest accepts only letters, digits and underscores in a case
                           // name and needs each to be unique, so EaseName must return distinct
                           // names of that form.
                           return std::string(EaseName(test.param));
                         });

struct Point {
  Ease ease;
  float t;
  float expected;
};

// Values of the standard equations, worked out by hand.
const Point kPoints[] = {
    {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},     {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutCubic, 0.75f, 0.9375f},  {Ease::OutSine, 1.0f / 3.0f, 0.5f},
    {Ease::InSine, 2.0f / 3.0f, 0.5f},   {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutCirc, 0.5f, 0.8660254f},
    {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::InBounce, 0.5f, 0.234375f},
};

TEST(Easing, MatchesTheStandardEquations) {
  // The tolerance absorbs float rounding in the sines and powers. InBack at 0.5, for example, is
  // 2.70158 * 0.125 - 1.70158 * 0.25 = -0.0876975, below zero because the curve first pulls back.
  for (const Point& p : kPoints)
    EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 1e-5f) << EaseName(p.ease) << " at " << p.t;
}

TEST(Easing, InOutFormsAreTheInFormThenTheOutForm) {
  // Back and Elastic are absent because the standard equations give their InOut forms different
  // constants, so joining the two halves would not reproduce them.
  const Ease families[][3] = {
      {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
      {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
      {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
      {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
      {Ease::InSine, Ease::OutSine, Ease::InOutSine},
      {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
      {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
      {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
  };
  for (auto& f : families) {
    for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
      // Out is In mirrored; InOut is In squeezed into the first half and Out
      // into the second.
      EXPECT_NEAR(Evaluate(f[1], t), 1 - Evaluate(f[0], 1 - t), 1e-5f) << EaseName(f[1]) << t;
      // For the quadratic family, t = 0.3 gives InQuad(0.6) / 2 = 0.18, and t = 0.7 gives 0.5 +
      // OutQuad(0.4) / 2 = 0.82.
      float inOut = t < 0.5f ? Evaluate(f[0], 2 * t) / 2 : 0.5f + Evaluate(f[1], 2 * t - 1) / 2;
      EXPECT_NEAR(Evaluate(f[2], t), inOut, 1e-5f) << EaseName(f[2]) << " at " << t;
    }
  }
}

TEST(Easing, PunchShakesAndDiesOut) {
  float first = 0, late = 0;
  for (int i = 1; i < 100; ++i) {
    float t = static_cast<float>(i) / 100;
    float v = Evaluate(Ease::Punch, t);
    // The shake swings both ways, so its size is compared without the sign. Progress between 0.3
    // and 0.7 counts towards neither maximum.
    if (t < 0.3f) first = std::max(first, std::fabs(v));
    if (t > 0.7f) late = std::max(late, std::fabs(v));
  }
  EXPECT_GT(first, 0.5f);                         // the first swing is the widest
  EXPECT_LT(late, 0.01f);                         // and little is left at the end
  EXPECT_GT(Evaluate(Ease::Punch, 0.05f), 0.0f);  // it starts outwards
}

TEST(Easing, NamesAreReadLeniently) {
  // The spellings vary one thing at a time: a missing "ease" prefix, a capital first letter,
  // dashes or underscores between words.
  const std::pair<const char*, Ease> accepted[] = {
      {"linear", Ease::Linear},         {"easeOutExpo", Ease::OutExpo},
      {"ease-out-expo", Ease::OutExpo}, {"EaseInOutSine", Ease::InOutSine},
      {"easeOutBack", Ease::OutBack},   {"ease_in_out_back", Ease::InOutBack},
      {"outQuart", Ease::OutQuart},     {"punch", Ease::Punch},
  };
  for (auto& [name, ease] : accepted) EXPECT_EQ(EaseFromName(name), ease) << name;
  // These are near misses: a bare prefix, a direction without a family, and "easeOutExpos", which
  // a lookup matching only the beginning of a name would accept.
  for (const char* bad : {"", "ease", "easeOutExpos", "spring", "out", "ease-sideways"})
    EXPECT_EQ(EaseFromName(bad), std::nullopt) << bad;
}

}  // namespace
