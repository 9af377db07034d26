// The order of lifecycle calls, as a table of small scenarios. Each scenario
// drives a fresh runtime and compares the recorded calls with what the game's
// code relies on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/runtime_host.h"

using namespace engine;

namespace {

// The log of the test now running, or null when none is kept. It points at a vector local to that
// test, so it has to be cleared before the vector goes.
std::vector<std::string>* g_calls = nullptr;

// Writes each lifecycle call to the log as its tag and the call's name, such as "a.Awake". Updates
// are left out unless logUpdates is set, so that a scenario can run many frames without its
// expected list growing with them.
class Probe : public Behaviour {
 public:
  explicit Probe(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    if (logUpdates) Note("Update");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause(true)" : "Pause(false)"); }
  bool logUpdates = false;

 private:
  void Note(const char* what) {
    // Probes also run with no log set, in which case their calls are dropped.
    if (g_calls) g_calls->push_back(tag_ + "." + what);
  }
  std::string tag_;
};

// Takes another root with it from its own OnDestroy, as a manager that owns
// a helper object would.
class Taker : public Probe {
 public:
  using Probe::Probe;
  // Logs its own end first, so "a.OnDestroy" stands before anything the other object records. The
  // handle reads as null once that object is gone, which makes it fine for the other to have been
  // destroyed earlier.
  void OnDestroy() override {
    Probe::OnDestroy();
    if (Object* o = other.Get()) RT().DestroyImmediate(o);
  }
  ObjectRef other;
};

// Two roots, "a" taking "b" with it when it goes.
void MakeTakerPair(RuntimeHost& rt) {
  // "a" is created first because roots are torn down in creation order: its OnDestroy then removes
  // "b" while the runtime has yet to reach it.
  Object* a = rt.CreateObject("a");
  Object* b = rt.CreateObject("b");
  a->AddComponent<Taker>("a")->other = b;
  b->AddComponent<Probe>("b");
}

// One scenario: run drives the runtime, and expected is the whole log, including the calls made
// when the runtime itself is destroyed afterwards. The name becomes part of the gtest name, so it
// keeps to letters and digits.
struct Case {
  const char* name;
  std::function<void(RuntimeHost&)> run;
  std::vector<std::string> expected;
};

class LifecycleOrder : public testing::TestWithParam<Case> {};

// The runtime lives in an inner block so that its destructor runs while the log is still set. That
// is where the closing OnDisable and OnDestroy entries of most scenarios come from. The comparison
// has to wait until after it.
TEST_P(LifecycleOrder, MatchesTheRuntimeContract) {
  std::vector<std::string> calls;
  g_calls = &calls;
  {
    RuntimeHost rt;
    GetParam().run(rt);
  }
  g_calls = nullptr;
  EXPECT_EQ(calls, GetParam().expected);
}

constexpr float kFrame = 1.0f / 60.0f;

const Case kCases[] = {
    {"CreatedActive",
     [](RuntimeHost& rt) {
       rt.CreateObject("a")->AddComponent<Probe>("a");
       rt.Frame(kFrame);
       // A second frame shows that Start is not repeated.
       rt.Frame(kFrame);
     },
     {"a.Awake", "a.OnEnable", "a.Start", "a.OnDisable", "a.OnDestroy"}},
    {"CreatedInactiveWaitsForActivation",
     [](RuntimeHost& rt) {
       Object* o = nullptr;
       rt.Instantiate([&](Object*) {
         o = rt.CreateObject("a");
         o->SetActive(false);
         o->AddComponent<Probe>("a");
         return o;
       });
       // A whole frame passes while the object is inactive, and nothing may be logged before the
       // marker.
       rt.Frame(kFrame);
       g_calls->push_back("--activate");
       o->SetActive(true);
       rt.Frame(kFrame);
     },
     // Never awoken while inactive, so no OnDisable/OnDestroy before it.
     {"--activate", "a.Awake", "a.OnEnable", "a.Start", "a.OnDisable", "a.OnDestroy"}},
    {"ChildOfInactiveParent",
     [](RuntimeHost& rt) {
       Object* parent = rt.CreateObject("p");
       parent->SetActive(false);
       Object* child = rt.CreateObject("c", parent);
       child->AddComponent<Probe>("c");
       g_calls->push_back("--activate");
       // No frame follows, so Awake and OnEnable must come from SetActive itself, reaching down to
       // the child. For the same reason there is no Start, and teardown still sends OnDisable and
       // OnDestroy to a component that never started.
       parent->SetActive(true);
     },
     {"--activate", "c.Awake", "c.OnEnable", "c.OnDisable", "c.OnDestroy"}},
    {"PageShownAndHidden",
     [](RuntimeHost& rt) {
       Object* page = rt.CreateObject("page");
       page->AddComponent<Probe>("page");
       rt.Frame(kFrame);
       // Both switches fall between two frames, yet each has to be reported: the calls are made at
       // once, not worked out from the state at the next frame.
       page->SetActive(false);
       page->SetActive(true);
       rt.Frame(kFrame);
     },
     // Awake and Start happen once; OnEnable/OnDisable every time.
     {"page.Awake", "page.OnEnable", "page.Start", "page.OnDisable", "page.OnEnable",
      "page.OnDisable", "page.OnDestroy"}},
    {"BuildAwakesEverythingBeforeAnyStart",
     [](RuntimeHost& rt) {
       rt.RegisterScene("S", [&] {
         rt.CreateObject("a")->AddComponent<Probe>("a");
         rt.CreateObject("b")->AddComponent<Probe>("b");
       });
       // Loading builds both objects and runs their Awake and OnEnable; the Starts wait for the
       // frame.
       rt.LoadSceneNow("S");
       rt.Frame(kFrame);
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.OnDisable",
      "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}},
    {"SceneLoadIsDeferredToTheEndOfTheFrame",
     [](RuntimeHost& rt) {
       // Not a Probe, so its own lifecycle leaves no entries, only the line it writes by hand.
       struct Loader : Behaviour {
         void Update() override {
           if (done) return;
           done = true;
           RT().LoadScene("B");
           // The load is merely queued at this point, so the active scene still reads "A".
           g_calls->push_back("after-load-call scene=" + RT().ActiveSceneName());
         }
         bool done = false;
       };
       rt.RegisterScene("A", [&] {
         rt.CreateObject("a")->AddComponent<Probe>("a");
         rt.CreateObject("loader")->AddComponent<Loader>();
       });
       rt.RegisterScene("B", [&] { rt.CreateObject("b")->AddComponent<Probe>("b"); });
       rt.LoadSceneNow("A");
       // One frame covers everything: Start, the Update that asks for the load, then the swap,
       // with A's objects destroyed before B's are built. "b" wakes too late for this frame's
       // Starts, hence no "b.Start" in the list.
       rt.Frame(kFrame);
       g_calls->push_back("scene=" + rt.ActiveSceneName());
     },
     {"a.Awake", "a.OnEnable", "a.Start", "after-load-call scene=A", "a.OnDisable", "a.OnDestroy",
      "b.Awake", "b.OnEnable", "scene=B", "b.OnDisable", "b.OnDestroy"}},
    {"SurvivorOutlivesLoads",
     [](RuntimeHost& rt) {
       rt.RegisterScene("A", [&] {
         Object* keep = rt.CreateObject("keep");
         keep->AddComponent<Probe>("keep");
         rt.DontDestroyOnLoad(keep);
       });
       rt.RegisterScene("B", [] {});
       rt.LoadSceneNow("A");
       // "keep" is exempt from unloading, so going to B logs nothing at all.
       rt.LoadSceneNow("B");
       rt.LoadSceneNow("A");
       g_calls->push_back(std::to_string(rt.Roots().size()) + " roots");
     },
     // The second copy of "keep" is created by the second load of A.
     {"keep.Awake", "keep.OnEnable", "keep.Awake", "keep.OnEnable", "2 roots", "keep.OnDisable",
      "keep.OnDestroy", "keep.OnDisable", "keep.OnDestroy"}},
    {"DeferredDestroyRunsAfterUpdate",
     [](RuntimeHost& rt) {
       Object* o = rt.CreateObject("a");
       o->AddComponent<Probe>("a")->logUpdates = true;
       // Destroy with no delay still leaves the object its next frame: it gets Start and Update
       // there and goes at the end of it. The second frame then has nothing to log.
       rt.Destroy(o);
       g_calls->push_back("--frame");
       rt.Frame(kFrame);
       g_calls->push_back("--frame");
       rt.Frame(kFrame);
     },
     {"a.Awake", "a.OnEnable", "--frame", "a.Start", "a.Update", "a.OnDisable", "a.OnDestroy",
      "--frame"}},
    {"DelayedDestroyTakesGameTime",
     [](RuntimeHost& rt) {
       Object* o = rt.CreateObject("a");
       o->AddComponent<Probe>("a");
       rt.Destroy(o, 0.5f);
       // Half a second is 30 frames of 1/60 s. After 29 frames about 0.483 s have passed and the
       // object must still resolve; the next frame brings it to 0.5 s and removes it.
       for (int i = 0; i < 29; ++i) rt.Frame(kFrame);
       g_calls->push_back(rt.Resolve(o->Id()) ? "alive at 29" : "gone at 29");
       rt.Frame(kFrame);
       // Looked up by name, because the pointer may no longer be followed once the object is
       // destroyed.
       g_calls->push_back(rt.Find("a") ? "alive at 30" : "gone at 30");
     },
     {"a.Awake", "a.OnEnable", "a.Start", "alive at 29", "a.OnDisable", "a.OnDestroy",
      "gone at 30"}},
    {"DisabledComponentOnActiveObject",
     [](RuntimeHost& rt) {
       // Building through Instantiate holds Awake and OnEnable back until the builder returns.
       // Added directly to an active object, the component would have been enabled before
       // SetEnabled(false) could be called.
       rt.Instantiate([&](Object*) {
         Object* o = rt.CreateObject("a");
         o->AddComponent<Probe>("a")->SetEnabled(false);
         return o;
       });
       rt.Frame(kFrame);
     },
     // Awake runs for an active object even when the component is off.
     {"a.Awake", "a.OnDestroy"}},
    {"PauseReachesLiveBehaviours",
     [](RuntimeHost& rt) {
       rt.CreateObject("a")->AddComponent<Probe>("a");
       Object* off = rt.CreateObject("off");
       off->AddComponent<Probe>("off");
       // "off" has already woken, so this logs its OnDisable. It then hears neither pause call,
       // and at teardown gets OnDestroy alone, since it is already disabled.
       off->SetActive(false);
       rt.SetPaused(true);
       rt.SetPaused(false);
     },
     {"a.Awake", "a.OnEnable", "off.Awake", "off.OnEnable", "off.OnDisable", "a.Pause(true)",
      "a.Pause(false)", "a.OnDisable", "a.OnDestroy", "off.OnDestroy"}},
    {"EveryStartOfTheFrameComesBeforeAnyUpdate",
     [](RuntimeHost& rt) {
       rt.CreateObject("a")->AddComponent<Probe>("a")->logUpdates = true;
       rt.CreateObject("b")->AddComponent<Probe>("b")->logUpdates = true;
       rt.Frame(kFrame);
       g_calls->push_back("--frame");
       rt.Frame(kFrame);
       // Destroyed by hand, in order, so the runtime's own teardown finds nothing left to report.
       rt.DestroyImmediate(rt.Find("a"));
       rt.DestroyImmediate(rt.Find("b"));
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update",
      "b.Update", "--frame", "a.Update", "b.Update", "a.OnDisable", "a.OnDestroy", "b.OnDisable",
      "b.OnDestroy"}},
    {"ComponentOnAnObjectDestroyedInTheSameBuild",
     [](RuntimeHost& rt) {
       Object* kept = rt.Instantiate([&](Object*) {
         Object* gone = rt.CreateObject("gone");
         gone->AddComponent<Probe>("gone");
         // "gone" has not been woken yet, as the builder is still running. It must therefore leave
         // no trace: no Awake later, and no OnDisable or OnDestroy now.
         rt.DestroyImmediate(gone);
         // Likely in the freed slot: the pending Awake must not be mistaken for it.
         Object* o = rt.CreateObject("kept");
         o->AddComponent<Probe>("kept");
         return o;
       });
       g_calls->push_back(kept ? kept->Name() : "none");
       // A template whose root does not outlive its own build gives nothing.
       Object* none = rt.Instantiate([&](Object*) {
         Object* o = rt.CreateObject("x");
         o->AddComponent<Probe>("x");
         rt.DestroyImmediate(o);
         // The pointer returned here no longer refers to a live object, and Instantiate is
         // expected to notice that and return null instead of passing it on.
         return o;
       });
       g_calls->push_back(none ? "a freed root" : "none");
     },
     {"kept.Awake", "kept.OnEnable", "kept", "none", "kept.OnDisable", "kept.OnDestroy"}},
    {"OnDestroyTakesAnotherRootWithItOnUnload",
     [](RuntimeHost& rt) {
       rt.RegisterScene("A", [&] { MakeTakerPair(rt); });
       rt.RegisterScene("B", [] {});
       rt.LoadSceneNow("A");
       // Unloading A walks its roots while "a" removes "b" from under it. "b" must be destroyed
       // exactly once, and since B builds nothing, the object count afterwards has to be zero.
       rt.LoadSceneNow("B");
       g_calls->push_back(std::to_string(rt.ObjectCount()) + " objects");
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.OnDisable", "a.OnDestroy", "b.OnDisable",
      "b.OnDestroy", "0 objects"}},
    {"OnDestroyTakesAnotherRootWithItAtTeardown",
     [](RuntimeHost& rt) { MakeTakerPair(rt); },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.OnDisable", "a.OnDestroy", "b.OnDisable",
      "b.OnDestroy"}},
};

INSTANTIATE_TEST_SUITE_P(Table, LifecycleOrder, testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

// AddComponent comes before the field is set, so this passes because Instantiate delays Awake
// until the builder has returned. Had Awake run at once, seen would be 0; had it not run at all,
// seen would still be -1.
TEST(Lifecycle, BuilderFieldsAreSetBeforeAwake) {
  struct Reader : Behaviour {
    void Awake() override { seen = value; }
    int value = 0;
    int seen = -1;
  };
  RuntimeHost rt;
  Reader* r = nullptr;
  rt.Instantiate([&](Object*) {
    Object* o = rt.CreateObject("r");
    r = o->AddComponent<Reader>();
    r->value = 7;
    return o;
  });
  EXPECT_EQ(r->seen, 7);
}

TEST(Lifecycle, HandlesReadAsGoneAfterDestroy) {
  std::vector<std::string> calls;
  g_calls = &calls;
  RuntimeHost rt;
  Object* o = rt.CreateObject("a");
  Probe* p = o->AddComponent<Probe>("a");
  ObjectRef ref(o);
  Ref<Probe> pref(p);
  rt.DestroyImmediate(o);
  EXPECT_FALSE(ref);
  EXPECT_EQ(pref.Get(), nullptr);
  // The slot is reused with a new generation: the old handle stays empty.
  Object* again = rt.CreateObject("b");
  // Confirms that the slot really was reused; otherwise the next check would pass without testing
  // the generation.
  EXPECT_EQ(again->Id().index, ref.Id().index);
  EXPECT_FALSE(ref);
  rt.DestroyImmediate(again);
  g_calls = nullptr;
}

TEST(Lifecycle, ComponentsInChildrenSkipInactiveBranches) {
  std::vector<std::string> calls;
  g_calls = &calls;
  RuntimeHost rt;
  Object* root = rt.CreateObject("root");
  Object* a = rt.CreateObject("a", root);
  Object* b = rt.CreateObject("b", root);
  Object* bb = rt.CreateObject("bb", b);
  a->AddComponent<Probe>("a");
  bb->AddComponent<Probe>("bb");
  // Only "b" is switched off, but "bb" below it counts as inactive too, leaving "a" as the one
  // match. Passing true brings "bb" back in, making two.
  b->SetActive(false);
  EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 2u);
  // A lookup by path still finds an object inside an inactive branch.
  EXPECT_EQ(rt.Find("root/b/bb"), bb);
  EXPECT_EQ(bb->Path(), "root/b/bb");
  rt.DestroyImmediate(root);
  g_calls = nullptr;
}

TEST(Lifecycle, HandlesFromAnEarlierRuntimeReadAsGoneInANewOne) {
  // Tools build a runtime per level: a handle kept from the last one (a
  // class-wide `instance`) must not resolve to whatever took its slot.
  ObjectRef stale;
  Ref<Probe> staleProbe;
  {
    RuntimeHost old;
    Object* o = old.CreateObject("old");
    stale = o;
    staleProbe = o->AddComponent<Probe>("old");
  }
  // Both runtimes make one object before anything else, so a handle that knew only its slot could
  // match the new one. No log is set in this test, and the probes stay silent.
  RuntimeHost fresh;
  Object* o = fresh.CreateObject("new");
  o->AddComponent<Probe>("new");
  EXPECT_FALSE(stale);
  EXPECT_EQ(staleProbe.Get(), nullptr);
  // A handle to the live object must read as valid, which rules out handles that are simply always
  // empty.
  EXPECT_TRUE(ObjectRef(o));
}

}  // namespace
