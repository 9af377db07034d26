// How long one committed write to the preferences store takes on a real file:
// the cost a button press that saves (coins, stars, a wheel chance) pays on
// the main thread. Prints the median and the spread as plain lines.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "data/themes.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"

namespace {

struct Timing {
  double median, p90, p99, max;
};

template <class Fn>
Timing Measure(int runs, Fn&& write) {
  std::vector<double> us;
  us.reserve(runs);
  for (int i = 0; i < runs; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    write(i);
    auto t1 = std::chrono::steady_clock::now();
    us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  std::sort(us.begin(), us.end());
  auto at = [&](double q) { return us[static_cast<size_t>(q * (us.size() - 1))]; };
  return {at(0.5), at(0.9), at(0.99), us.back()};
}

void Print(const char* what, int runs, const Timing& t) {
  std::printf("%-34s median %8.1f us  p90 %8.1f us  p99 %8.1f us  max %8.1f us  (%d calls)\n", what,
              t.median, t.p90, t.p99, t.max, runs);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(10, std::atoi(argv[1])) : 2000;
  engine::Log::SetEcho(true);
  std::string dir = (std::filesystem::temp_directory_path() / "skarnel-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string path = dir + "/prefs.db";
  {
    engine::PrefsStore store(path);
    if (!store.Persistent()) return 1;
    // A store as a long-played game has it: every key the game writes.
    for (int t = 0; t < kThemeCount; ++t) {
      store.SetString("LvlStarData" + std::to_string(t), std::string(70, '3'));
      store.SetInt("SlingThemeLvl" + std::to_string(t), 14);
      store.SetString("SSBS" + std::to_string(t), "unlk");
    }
    store.SetInt("SSCh", 2);
    store.SetInt("NotifyId", 5);
    store.SetString("WCBonus", "true");

    std::printf("store write latency on %s (WAL, synchronous=NORMAL)\n", path.c_str());
    Print("SetInt(\"SSCoins\")", runs, Measure(runs, [&](int i) { store.SetInt("SSCoins", i); }));
    Print("SetString(\"LvlStarData0\")", runs, Measure(runs, [&](int i) {
            std::string stars(70, '0');
            stars[i % 20] = static_cast<char>('1' + i % 3);
            store.SetString("LvlStarData0", stars);
          }));
    // A level won, as the game stored it key by key (three commits) and as
    // it stores it now, one deed in one commit. The median's ratio is the
    // figure: the machine's noise cancels.
    auto wonLevel = [&](int i) {
      std::string stars(70, '0');
      stars[i % 20] = '3';
      store.SetString("LvlStarData0", stars);
      store.SetInt("SlingThemeLvl0", i % 20 + 1);
      store.SetInt("SSCoins", 1000 + i);
    };
    Timing keyByKey{}, deed{};
    // Taking turns, a hundred calls each, so that both see the same machine.
    std::vector<double> a, b;
    for (int round = 0; round < runs / 100 + 1; ++round) {
      Timing k = Measure(100, wonLevel);
      Timing d = Measure(100, [&](int i) {
        engine::PrefsStore::Transaction one(store);
        wonLevel(i);
      });
      a.push_back(k.median);
      b.push_back(d.median);
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    keyByKey.median = a[a.size() / 2];
    deed.median = b[b.size() / 2];
    std::printf("a level won, key by key (3 commits)  median of medians %8.1f us\n",
                keyByKey.median);
    std::printf("a level won, one deed (1 commit)      median of medians %8.1f us\n", deed.median);
    std::printf("deed / key by key                     %8.2f\n", deed.median / keyByKey.median);
    Print("GetInt(\"SSCoins\") (read)", runs, Measure(runs, [&](int) {
            volatile int32_t v = store.GetInt("SSCoins");
            (void)v;
          }));
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}
