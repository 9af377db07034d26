// Delayed calls and routines: timing in game time, and stopping with their
// object when it is deactivated or destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime_host.h"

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
  RuntimeHost rt;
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

TEST(Scheduler, DestroyStopsCallsAndRoutinesBeforeTheyAreDue) {
  // The log lives outside the behaviour, so a call or a routine that ran
  // after the destroy shows in it.
  struct Outside : Behaviour {
    void Ping() { out->push_back("ping"); }
    Routine Steps() {
      out->push_back("step0");
      co_await Wait(0.5f);
      out->push_back("step1");
    }
    std::vector<std::string>* out = nullptr;
  };
  std::vector<std::string> log;
  RuntimeHost rt;
  Object* o = rt.CreateObject("o");
  Outside* b = o->AddComponent<Outside>();
  b->out = &log;
  b->Invoke(SK_METHOD(Outside, Ping), 0.2f);
  b->StartRoutine(b->Steps());
  rt.Destroy(o);
  for (int i = 0; i < 60; ++i) rt.Frame(kFrame);
  EXPECT_EQ(log, std::vector<std::string>{"step0"});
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

TEST(Scheduler, AwakeMayScheduleCallsAndRoutines) {
  // Like the common engines: what Awake starts runs, whether the object is
  // made at once or by a build.
  struct Early : Timed {
    void Awake() override {
      Invoke(SK_METHOD(Timed, Ping), 0.1f);
      StartRoutine(Steps());
    }
  };
  for (bool inBuild : {false, true}) {
    SCOPED_TRACE(inBuild ? "in a build" : "at once");
    RuntimeHost rt;
    Early* e = nullptr;
    auto make = [&](Object*) {
      Object* o = rt.CreateObject("early");
      e = o->AddComponent<Early>();
      return o;
    };
    if (inBuild) {
      rt.Instantiate(make);
    } else {
      make(nullptr);
    }
    for (int i = 0; i < 40; ++i) rt.Frame(kFrame);
    EXPECT_EQ(e->log, (std::vector<std::string>{"step0", "ping@6", "step1@30", "step2@31"}));
  }
}

class Nested : public Behaviour {
 public:
  Routine Outer() {
    co_await NextFrame();
    log.push_back("outer");
    StartRoutine(Inner());
    log.push_back("outer after inner");  // still runs to its next suspension
    co_await Wait(0.1f);
    log.push_back("outer never");
  }
  Routine Inner() {
    log.push_back("inner");
    GetObject()->SetActive(false);  // before its first wait
    co_await Wait(0.1f);
    log.push_back("inner never");
  }
  Routine Waiter(float seconds) {
    log.push_back("waiter");
    co_await Wait(seconds);
    log.push_back("waiter woke@" + std::to_string(RT().Time().frameCount));
  }
  Routine Replacer(Nested* other) {
    co_await NextFrame();
    other->StopAllRoutines();
    other->StartRoutine(other->Waiter(1.0f));
  }
  std::vector<std::string> log;
};

TEST(Scheduler, InnerRoutineThatDeactivatesItsObjectStopsBoth) {
  RuntimeHost rt;
  Object* o = rt.CreateObject("nested");
  Nested* n = o->AddComponent<Nested>();
  n->StartRoutine(n->Outer());
  for (int i = 0; i < 30; ++i) rt.Frame(kFrame);
  EXPECT_EQ(n->log, (std::vector<std::string>{"outer", "inner", "outer after inner"}));
  EXPECT_EQ(rt.GetScheduler().PendingRoutines(), 0u);
}

TEST(Scheduler, ARoutineStartedInPlaceOfACancelledOneKeepsItsWait) {
  // The cancelled routine's frame is freed and the new one often gets the
  // same address: the pass that had the old one due must not run the new one.
  RuntimeHost rt;
  Nested* replacer = rt.CreateObject("replacer")->AddComponent<Nested>();
  Nested* other = rt.CreateObject("other")->AddComponent<Nested>();
  replacer->StartRoutine(replacer->Replacer(other));
  other->StartRoutine(other->Waiter(0));  // due in the same pass as the replacer
  other->log.clear();
  for (int i = 0; i < 70; ++i) rt.Frame(kFrame);
  EXPECT_EQ(other->log, (std::vector<std::string>{"waiter", "waiter woke@61"}));
}

}  // namespace
