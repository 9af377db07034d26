// Delayed calls and routines: timing in game time, and stopping with their
// object when it is deactivated or destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Timed : public Behaviour {
 public:
  void Ping() { log.push_back("ping@" + std::to_string(RT().Time().frameCount)); }
  Routine Steps() {
    log.push_back("step0");
    co_await Wait(0.5f);
    log.push_back("step1@" + std::to_string(RT().Time().frameCount));
    co_await NextFrame();
    log.push_back("step2@" + std::to_string(RT().Time().frameCount));
  }
  Routine DisableSelf() {
    co_await Wait(0.1f);
    GetObject()->SetActive(false);
    log.push_back("after-disable");  // still runs to the next suspension
    co_await Wait(0.1f);
    log.push_back("never");
  }
  std::vector<std::string> log;
};

struct Fixture : testing::Test {
  Runtime rt;
  Object* obj = rt.CreateObject("t");
  Timed* t = obj->AddComponent<Timed>();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Frame(kFrame);
  }
};

TEST_F(Fixture, InvokeFiresAfterItsDelayOnce) {
  t->Invoke(SK_METHOD(Timed, Ping), 2.0f);
  EXPECT_EQ(rt.GetScheduler().CallNames(t), std::vector<std::string>{"Ping"});
  Frames(119);
  EXPECT_TRUE(t->log.empty());
  Frames(5);
  EXPECT_EQ(t->log, std::vector<std::string>{"ping@120"});
}

TEST_F(Fixture, RoutineRunsToItsFirstWaitAtOnceThenInGameTime) {
  t->StartRoutine(t->Steps());
  EXPECT_EQ(t->log, std::vector<std::string>{"step0"});
  Frames(40);
  EXPECT_EQ(t->log, (std::vector<std::string>{"step0", "step1@30", "step2@31"}));
}

TEST_F(Fixture, DeactivationStopsCallsAndRoutines) {
  t->Invoke(SK_METHOD(Timed, Ping), 0.2f);
  t->StartRoutine(t->Steps());
  obj->SetActive(false);
  obj->SetActive(true);  // coming back does not revive them
  Frames(60);
  EXPECT_EQ(t->log, std::vector<std::string>{"step0"});
  EXPECT_EQ(rt.GetScheduler().PendingCalls(), 0u);
  EXPECT_EQ(rt.GetScheduler().PendingRoutines(), 0u);
}

TEST_F(Fixture, DestroyStopsCallsAndRoutines) {
  std::vector<std::string>* log = &t->log;
  (void)log;
  t->Invoke(SK_METHOD(Timed, Ping), 0.2f);
  t->StartRoutine(t->Steps());
  rt.Destroy(obj);
  Frames(60);
  EXPECT_EQ(rt.GetScheduler().PendingCalls(), 0u);
  EXPECT_EQ(rt.GetScheduler().PendingRoutines(), 0u);
}

TEST_F(Fixture, RoutineThatDisablesItsOwnObjectStops) {
  t->StartRoutine(t->DisableSelf());
  Frames(30);
  EXPECT_EQ(t->log, std::vector<std::string>{"after-disable"});
  EXPECT_EQ(rt.GetScheduler().PendingRoutines(), 0u);
}

TEST_F(Fixture, InactiveBehaviourCannotSchedule) {
  obj->SetActive(false);
  t->Invoke(SK_METHOD(Timed, Ping), 0.1f);
  t->StartRoutine(t->Steps());
  Frames(30);
  EXPECT_TRUE(t->log.empty());
}

}  // namespace
