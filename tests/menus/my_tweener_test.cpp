// Tween lists: every step starts when the object is enabled, from-steps show
// their start value through their delay, and showing the object again
// replays the whole list from where the objects stand.
#include "menus/my_tweener.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/runtime_host.h"
#include "engine/tween/tween_system.h"

using namespace engine;

namespace {

class TweenLists : public testing::Test {
 protected:
  void Run(float seconds) {
    for (long i = std::lround(seconds * 60); i > 0; --i) rt.Frame(1.0f / 60);
  }
  // A host, hidden, with a child each step animates.
  MyTweener* Host(std::vector<AnimObject> steps) {
    host = rt.CreateObject("Page");
    host->SetActive(false);
    child = rt.CreateObject("Panel", host);
    child->GetTransform().SetLocalPosition({10, 20, 0});
    auto* list = host->AddComponent<MyTweener>();
    for (AnimObject& s : steps) s.CurrentObject = child;
    list->animate = steps;
    return list;
  }
  RuntimeHost rt;
  TweenSystem tweens{rt};
  Object* host = nullptr;
  Object* child = nullptr;
};

TEST_F(TweenLists, AnEmptyListStartsNothing) {
  Host({});
  host->SetActive(true);
  EXPECT_EQ(Tween::RunningCount(), 0u);
}

TEST_F(TweenLists, AScaleFromStepShowsItsStartScaleThroughItsDelay) {
  Host({{.tweentype = TweenType::ScaleFrom,
         .runtime = 0.5f,
         .delaytime = 1,
         .targetvalue = {0, 0, 0}},
        {.tweentype = TweenType::MoveTo,
         .runtime = 0.5f,
         .delaytime = 0.5f,
         .easemethod = Ease::Linear,
         .targetvalue = {50, 20, 0},
         .islocal = true}});
  host->SetActive(true);
  EXPECT_EQ(child->GetTransform().LocalScale().x, 0);
  Run(0.5f);
  EXPECT_EQ(child->GetTransform().LocalScale().x, 0);
  EXPECT_NEAR(child->GetTransform().LocalPosition().x, 10, 1e-3f) << "a to-step moved in its delay";
  Run(1.1f);
  EXPECT_NEAR(child->GetTransform().LocalScale().x, 1, 1e-4f);
  EXPECT_NEAR(child->GetTransform().LocalPosition().x, 50, 1e-3f);
}

TEST_F(TweenLists, ShowingTheObjectAgainReplaysTheList) {
  Host({{.tweentype = TweenType::ScaleFrom, .runtime = 1, .targetvalue = {0.5f, 0.5f, 1}},
        {.tweentype = static_cast<TweenType>(7), .targetvalue = {9, 9, 9}}});
  host->SetActive(true);
  EXPECT_EQ(Tween::RunningCount(), 1u) << "an unknown kind started something";
  Run(0.3f);
  host->SetActive(false);  // its tweens end where they stand
  child->GetTransform().SetLocalScale({1, 1, 1});
  host->SetActive(true);
  EXPECT_EQ(child->GetTransform().LocalScale().x, 0.5f);
  Run(1.1f);
  EXPECT_NEAR(child->GetTransform().LocalScale().x, 1, 1e-4f);
}

}  // namespace
