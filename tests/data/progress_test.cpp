// The persisted progress: keys, encodings, defaults and the accessors' rules,
// on an in-memory store so each test starts from a fresh install.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/free_cash_data.h"
#include "data/level_manager_data.h"
#include "data/level_selection_data.h"
#include "data/menu_data.h"
#include "data/rnotifications_data.h"
#include "data/theme_selection_data.h"
#include "data/themes.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace {

// The private stored values, opened up for the test the way their single
// user (a class deriving from the data struct) reaches them.
struct FreeCashProbe : FreeCashData {
  using FreeCashData::choices;
};
struct RNotificationsProbe : RNotificationsData {
  using RNotificationsData::id;
};
struct MenuProbe : MenuData {
  using MenuData::MarkWelcomeBonusOffered;
  using MenuData::WelcomeBonusOffered;
};

using LS = LevelSelectionData;
using TS = ThemeSelectionData;

std::string Zeros(size_t n) { return std::string(n, '0'); }

class Progress : public testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::Use(&store);
    engine::Log::SetEcho(false);
    engine::Log::TakeCaptured();
  }
  void TearDown() override {
    engine::Prefs::Use(nullptr);
    engine::Log::SetEcho(false);
  }
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const auto& e : store.Entries()) keys.push_back(e.first);
    return keys;
  }
  engine::PrefsStore store{engine::PrefsStore::kMemory};
};

TEST_F(Progress, AFreshInstallReadsDefaultsAndWritesNothing) {
  for (int32_t theme = 0; theme < kThemeCount; ++theme) {
    for (int32_t lvl = 0; lvl < 70; ++lvl)
      ASSERT_EQ(LS::GetStarsVal(theme, lvl), 0) << theme << "/" << lvl;
    EXPECT_EQ(LS::GetUnlockLvlinTheme(theme), 0);
    EXPECT_EQ(TS::GetTotalStars(theme), 0);
    EXPECT_EQ(TS::Getthemelocker(theme), "lk");
    EXPECT_TRUE(TS::IsThemeLocked(theme));
  }
  EXPECT_EQ(LevelManagerData::Coins(), 0);
  EXPECT_EQ(FreeCashProbe::choices(), 0);
  EXPECT_EQ(RNotificationsProbe::id(), -1);
  EXPECT_FALSE(MenuProbe::WelcomeBonusOffered());
  EXPECT_TRUE(Keys().empty()) << "a read wrote a default back";
  EXPECT_TRUE(engine::Log::TakeCaptured().empty());
}

// Each accessor writes its own key with its own encoding, and every read
// asks the store again (a value changed behind its back is seen at once).
TEST_F(Progress, AccessorsUseTheirKeysAndCacheNothing) {
  LevelManagerData::Coins(-50);  // no bound: spenders test the balance first
  LS::SetStarsVal(2, 0, 1);
  LS::SetUnlockLvlinTheme(1, 4);
  TS::Setthemeunlocked(2);
  FreeCashProbe::choices(3);
  RNotificationsProbe::id(17);
  MenuProbe::MarkWelcomeBonusOffered();

  const std::vector<std::string> expectedKeys = {"LvlStarData2", "NotifyId",       "SSBS2",  "SSCh",
                                                 "SSCoins",      "SlingThemeLvl1", "WCBonus"};
  EXPECT_EQ(Keys(), expectedKeys);
  EXPECT_EQ(store.GetInt("SSCoins", 0), -50);
  EXPECT_EQ(store.GetString("LvlStarData2"), "1" + Zeros(69));
  EXPECT_EQ(store.GetInt("SlingThemeLvl1", 0), 4);
  EXPECT_EQ(store.GetString("SSBS2"), "unlk");
  EXPECT_EQ(store.GetInt("SSCh", 0), 3);
  EXPECT_EQ(store.GetInt("NotifyId", 0), 17);
  EXPECT_EQ(store.GetString("WCBonus"), "true");
  EXPECT_TRUE(MenuProbe::WelcomeBonusOffered());

  store.SetInt("SSCoins", 900);
  store.SetInt("SSCh", 0);
  store.SetInt("NotifyId", -1);
  store.SetString("LvlStarData2", "03" + Zeros(68));
  EXPECT_EQ(LevelManagerData::Coins(), 900);
  EXPECT_EQ(FreeCashProbe::choices(), 0);
  EXPECT_EQ(RNotificationsProbe::id(), -1);
  EXPECT_EQ(LS::GetStarsVal(2, 1), 3);
}

TEST_F(Progress, StarStringIsCreatedWholeAndEditedInPlace) {
  LS::SetStarsVal(0, 0, 3);
  EXPECT_EQ(store.GetString("LvlStarData0"), "3" + Zeros(69))
      << "first write: 70 characters, one digit";
  LS::SetStarsVal(0, 2, 2);
  EXPECT_EQ(store.GetString("LvlStarData0"), "302" + Zeros(67));
  LS::SetStarsVal(0, 2, 2);
  EXPECT_EQ(store.GetString("LvlStarData0"), "302" + Zeros(67)) << "same digit: same string";
  // The writer does not compare: the star rule of the caller keeps the best.
  LS::SetStarsVal(0, 0, 1);
  EXPECT_EQ(store.GetString("LvlStarData0"), "102" + Zeros(67));
  LS::SetStarsVal(0, 69, 3);
  EXPECT_EQ(store.GetString("LvlStarData0"), "102" + Zeros(66) + "3");

  const std::pair<int32_t, uint8_t> reads[] = {{0, 1}, {1, 0}, {2, 2}, {3, 0}, {69, 3}};
  for (auto [lvl, stars] : reads) EXPECT_EQ(LS::GetStarsVal(0, lvl), stars) << "level " << lvl;
  EXPECT_FALSE(store.HasKey("LvlStarData1")) << "other themes untouched";
}

// Only SetStarsVal writes star strings, so these cannot come from play; they
// stand for a damaged or hand-edited file, which must read as no stars.
TEST_F(Progress, DamagedStarStringsReadAsNoStars) {
  struct Case {
    const char* stored;
    int32_t lvlid;
  } cases[] = {{"12", 5}, {"1x3", 1}, {"123", -1}, {"", 0}, {"1-3", 1}};
  for (const Case& c : cases) {
    store.SetString("LvlStarData1", c.stored);
    EXPECT_EQ(LS::GetStarsVal(1, c.lvlid), 0) << c.stored << " at " << c.lvlid;
  }
  store.SetInt("LvlStarData1", 333);  // wrong type altogether
  EXPECT_EQ(LS::GetStarsVal(1, 0), 0);
  EXPECT_EQ(engine::Log::TakeCaptured().size(), 6u) << "each guard says what it found";
}

// A damaged string must not make every later star of its theme a no-op: the
// next write keeps the digits it holds and pads it out with "0".
TEST_F(Progress, ADamagedStarStringIsRepairedOnTheNextWrite) {
  struct Case {
    const char* name;
    std::function<void(engine::PrefsStore&)> damage;
    int32_t lvlid, stars;
    std::string after;
  } cases[] = {
      {"short", [](auto& s) { s.SetString("LvlStarData1", "32"); }, 5, 2, "320002" + Zeros(64)},
      {"empty", [](auto& s) { s.SetString("LvlStarData1", ""); }, 0, 3, "3" + Zeros(69)},
      {"wrong type", [](auto& s) { s.SetInt("LvlStarData1", 333); }, 1, 3, "03" + Zeros(68)},
      {"stray bytes", [](auto& s) { s.SetString("LvlStarData1", "3x1-"); }, 4, 1,
       "30101" + Zeros(65)},
      // Past its length the digits belong to no level: cut to 70 on read.
      {"too long", [](auto& s) { s.SetString("LvlStarData1", std::string(500, '2')); }, 3, 3,
       "2223" + std::string(66, '2')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.damage(store);
    LS::SetStarsVal(1, c.lvlid, c.stars);
    EXPECT_EQ(store.GetString("LvlStarData1"), c.after);
    EXPECT_EQ(LS::GetStarsVal(1, c.lvlid), c.stars);
  }
}

TEST_F(Progress, UnlockedLevelNeverFalls) {
  struct Case {
    int stored;  // -1: absent
    int32_t id;
    int expected;  // -1: still absent
  } cases[] = {{-1, 0, 0}, {-1, 1, 1}, {-1, -1, -1}, {5, 3, 5}, {5, 5, 5}, {5, 6, 6}};
  for (const Case& c : cases) {
    store.DeleteAll();
    if (c.stored >= 0) store.SetInt("SlingThemeLvl0", c.stored);
    LS::SetUnlockLvlinTheme(0, c.id);
    if (c.expected < 0) {
      EXPECT_FALSE(store.HasKey("SlingThemeLvl0")) << c.id;
    } else {
      EXPECT_EQ(store.GetInt("SlingThemeLvl0", -9), c.expected) << c.stored << " then " << c.id;
      EXPECT_EQ(LS::GetUnlockLvlinTheme(0), c.expected);
    }
  }
}

TEST_F(Progress, TotalStarsCountOnlyTheThemesLevels) {
  // Every one of the 70 slots holds a digit; only the theme's levels count.
  store.SetString("LvlStarData0", std::string(70, '3'));
  store.SetString("LvlStarData1", std::string(70, '2'));
  store.SetString("LvlStarData2", std::string(70, '3'));
  store.SetString("LvlStarData3", std::string(70, '3'));
  const std::pair<int32_t, int32_t> totals[] = {{0, 60}, {1, 30}, {2, 0}, {3, 0}, {-1, 0}};
  for (auto [theme, total] : totals)
    EXPECT_EQ(TS::GetTotalStars(theme), total) << "theme " << theme;

  store.SetString("LvlStarData0", "3210" + Zeros(15) + "3" + std::string(50, '3'));
  EXPECT_EQ(TS::GetTotalStars(0), 3 + 2 + 1 + 3) << "level 19 counts, 20 and above do not";
}

TEST_F(Progress, ThemeIsLockedOnlyByTheExactMarker) {
  const std::pair<const char*, bool> markers[] = {{"lk", true},   {"unlk", false},
                                                  {"", false},    {"LK", false},
                                                  {"lk ", false}, {"anything", false}};
  for (auto [marker, locked] : markers) {
    store.SetString("SSBS1", marker);
    EXPECT_EQ(TS::Getthemelocker(1), marker);
    EXPECT_EQ(TS::IsThemeLocked(1), locked) << "'" << marker << "'";
  }
  store.DeleteAll();
  TS::Setthemeunlocked(1);
  EXPECT_EQ(TS::Getthemelocker(1), "unlk");
  EXPECT_FALSE(TS::IsThemeLocked(1));
  EXPECT_TRUE(TS::IsThemeLocked(2)) << "unlocking one theme leaves the other";
}

}  // namespace
