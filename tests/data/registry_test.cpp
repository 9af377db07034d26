// The registry of process-wide values: the values a fresh process starts
// with, setting and reading them by name, and putting them back.
#include "data/registry.h"

#include <gtest/gtest.h>

#include <string>

#include "data/ads_manager_data.h"
#include "data/level_fail_data.h"
#include "data/level_manager_data.h"
#include "data/level_selection_data.h"
#include "data/menu_data.h"
#include "data/menu_manager_data.h"
#include "data/rmediation_manager_data.h"
#include "data/sling_controller_data.h"
#include "engine/core/runtime_host.h"

using Json = GlobalRegistry::Json;

// A stand-in for the level-fail screen, only so that a registration can be
// made here; this binary does not link the gameplay code.
class LevelFail : public engine::Behaviour, public LevelFailData {};

namespace {

// Read while the test binary starts, before any test has changed anything.
const std::string kAtProcessStart = GlobalRegistry::All().dump();

// Compared whole with the registry's dump, so a value registered later, or a changed default,
// fails the first test until this text is brought into line. Both sides are parsed, which keeps
// the spacing and line breaks here from counting.
const char* kInitialValues = R"({
  "LevelManager": {"instance": null, "currenttheme": 0, "currentlevelid": 0, "prevtheme": -1,
                   "ballsutilised": 0, "onpause": false},
  "SlingController": {"ballcount": 5},
  "LevelSelection": {"selectedtheme": 0},
  "MenuManager": {"instance": null, "currentid": 0, "lastid": -1},
  "AdsManager": {"Instance": null, "rewardtype": 0, "callbackpausetime": -1.0},
  "Menu": {"audon": true},
  "LevelFail": {"instance": null},
  "FreeCash": {"instance": null},
  "RMediationManager": {"Instance": null, "appKeyR": "", "REWARDED_INSTANCE_ID": "0"}
})";

// The registered values are static and outlive a test; without the reset, a value set in one test
// would be the next one's starting point.
class Registry : public testing::Test {
 protected:
  void TearDown() override { ResetProcessWideValues(); }
};

// Takes the snapshot made before main instead of calling All() here: with other tests run earlier
// in the same process, a new dump would show what the reset puts back, not what the process began
// with.
TEST_F(Registry, AFreshProcessStartsWithTheInitialValues) {
  EXPECT_EQ(Json::parse(kAtProcessStart), Json::parse(kInitialValues));
}

TEST_F(Registry, SetWritesTheGamesOwnVariables) {
  // Some rows sit on the edge of a type: -2147483648 is the lowest 32-bit integer and 255 the top
  // of a byte. The text 0 is also taken as false for a bool.
  struct Case {
    const char* name;
    const char* text;
    Json expected;
  } cases[] = {
      {"LevelManager.currenttheme", "2", 2},
      {"LevelManager.currentlevelid", "-2147483648", INT32_MIN},
      {"LevelManager.ballsutilised", "255", 255},
      {"LevelManager.onpause", "true", true},
      {"SlingController.ballcount", "0", 0},
      {"LevelSelection.selectedtheme", "1", 1},
      {"MenuManager.lastid", "2", 2},
      {"AdsManager.callbackpausetime", "12.5", 12.5},
      {"Menu.audon", "0", false},
      {"RMediationManager.appKeyR", "85460dcd", "85460dcd"},
  };
  for (const Case& c : cases) {
    // An empty string from Set or Get means success; otherwise it is the error text.
    EXPECT_EQ(GlobalRegistry::Set(c.name, c.text), "") << c.name;
    Json got;
    EXPECT_EQ(GlobalRegistry::Get(c.name, got), "");
    EXPECT_EQ(got, c.expected) << c.name;
  }
  // The registry points at the variables the game's classes read.
  EXPECT_EQ(LevelManagerData::currenttheme, 2);
  EXPECT_EQ(LevelManagerData::currentlevelid, INT32_MIN);
  EXPECT_EQ(LevelManagerData::ballsutilised, 255);
  EXPECT_TRUE(LevelManagerData::onpause);
  EXPECT_EQ(SlingControllerData::ballcount, 0);
  EXPECT_EQ(LevelSelectionData::selectedtheme, 1);
  EXPECT_EQ(AdsManagerData::callbackpausetime, 12.5f);
  EXPECT_FALSE(MenuData::audon);
  EXPECT_EQ(RMediationManagerData::appKeyR, "85460dcd");
}

TEST_F(Registry, SetRefusesWhatDoesNotFitAndLeavesTheValue) {
  // Near misses of valid input: 2147483648 is one past the 32-bit maximum, 256 one past a byte, 2x
  // starts with a good digit, and levelmanager differs from a known name in case alone.
  struct Case {
    const char* name;
    const char* text;
    const char* errorMentions;
  } cases[] = {
      {"LevelManager.nosuchvalue", "1", "unknown process-wide value 'LevelManager.nosuchvalue'"},
      {"currenttheme", "1", "unknown"},
      {"levelmanager.currenttheme", "1", "unknown"},
      {"LevelManager.currenttheme", "2147483648", "32-bit integer"},
      {"LevelManager.currenttheme", "2x", "not '2x'"},
      {"LevelManager.currenttheme", "", "32-bit integer"},
      {"LevelManager.currenttheme", "1.5", "32-bit integer"},
      {"LevelManager.ballsutilised", "256", "0 to 255"},
      {"LevelManager.ballsutilised", "-1", "0 to 255"},
      {"AdsManager.rewardtype", "one", "0 to 255"},
      {"LevelManager.onpause", "yes", "true or false"},
      {"AdsManager.callbackpausetime", "nan", "finite"},
      {"AdsManager.callbackpausetime", "1e999", "finite"},
      {"LevelManager.instance", "x", "cannot be set"},
      {"AdsManager.Instance", "", "cannot be set"},
  };
  // The whole registry is kept, not just the named values, so a refused Set that altered a
  // neighbour would show too.
  const std::string before = GlobalRegistry::All().dump();
  for (const Case& c : cases) {
    std::string error = GlobalRegistry::Set(c.name, c.text);
    EXPECT_NE(error.find(c.errorMentions), std::string::npos)
        << c.name << " = '" << c.text << "': " << error;
  }
  EXPECT_EQ(GlobalRegistry::All().dump(), before);
  Json ignored;
  EXPECT_NE(GlobalRegistry::Get("Nobody.nothing", ignored), "");
}

TEST_F(Registry, ARegistrationReadsAsItsObjectUntilTheObjectIsGone) {
  engine::RuntimeHost rt;
  engine::Object* screen = rt.CreateObject("LevelFailScreen");
  LevelFailData::instance = screen->AddComponent<LevelFail>();
  Json got;
  ASSERT_EQ(GlobalRegistry::Get("LevelFail.instance", got), "");
  EXPECT_EQ(got["path"], "LevelFailScreen");
  EXPECT_EQ(got["activeInHierarchy"], true);

  // Nothing in this test clears LevelFailData::instance; the reference has to notice that its
  // object is gone. The name stays registered, so Get still succeeds and gives null.
  rt.DestroyImmediate(screen);
  ASSERT_EQ(GlobalRegistry::Get("LevelFail.instance", got), "");
  EXPECT_TRUE(got.is_null()) << got.dump();
  EXPECT_FALSE(LevelFailData::instance);
}

TEST_F(Registry, ResetPutsBackWhatAFreshProcessHas) {
  engine::RuntimeHost rt;
  LevelFailData::instance = rt.CreateObject("Screen")->AddComponent<LevelFail>();
  for (const RegistryEntry& e : GlobalRegistry::Entries()) {
    // Set refuses references, so they can't take part in this loop; the direct assignment to
    // LevelFailData::instance above covers that kind.
    if (std::string(e.TypeName()) == "reference") continue;
    // Any value other than the initial one that every type accepts.
    const char* other = std::string(e.TypeName()) == "bool"
                            ? (std::string(e.initial) == "true" ? "false" : "true")
                            : (std::string(e.initial) == "1" ? "2" : "1");
    // For example, ballcount goes from 5 to 1, currenttheme from 0 to 1 and audon from true to
    // false.
    ASSERT_EQ(GlobalRegistry::Set(e.QualifiedName(), other), "") << e.QualifiedName();
  }
  // Without a real difference at this point, a reset that did nothing would pass the next check.
  ASSERT_NE(GlobalRegistry::All().dump(), kAtProcessStart);
  ResetProcessWideValues();
  EXPECT_EQ(GlobalRegistry::All().dump(), kAtProcessStart);
  // The screen still lives in rt, so this is false because the reset dropped the reference, not
  // because its object died.
  EXPECT_FALSE(LevelFailData::instance);
}

}  // namespace
