// The end screens as a player meets them: levels of a few cans, the
// screens opened the way the level manager opens them, read through their
// labels and the store.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "data/level_selection_data.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/particle_emitter.h"
#include "engine/ui/text.h"
#include "gameplay/level_complete.h"
#include "gameplay/level_fail.h"
#include "play_fixture.h"

class EndScreenFixture : public PlayFixture {
 protected:
  // Cans in a row on a table; the first `standing` are the level's pieces.
  static std::string Cans(int count) {
    std::string nodes = R"([{"type": "platform", "position": [0, 0.9, 9], "size": [4, 0.9, 0.8]})";
    for (int i = 0; i < count; ++i)
      nodes += R"(, {"type": "piece", "kind": "can", "position": [)" +
               std::to_string(-1.5 + i * 0.6) + R"(, 0.9, 9]})";
    return nodes + "]";
  }

  LevelComplete& Complete() { return *Manager().levelcomplete->GetComponent<LevelComplete>(); }
  LevelFail& Failed() { return *Manager().levelfail->GetComponent<LevelFail>(); }

  // The menus are another scene's business: where the real one is not
  // registered, an empty stand-in lets a test see that it was loaded.
  void Open(const std::string& nodes, int theme = 0, int level = 0) {
    PlayFixture::Open(nodes, theme, level);
    if (!Game().Runtime().HasScene("Menu")) Game().Runtime().RegisterScene("Menu", [] {});
  }

  // Every piece reported hit after `released` balls, as the pieces report
  // them; returns once the complete screen has opened, in the frame it did.
  void FinishLevel(int released) {
    LevelManager::ballsutilised = static_cast<uint8_t>(released);
    for (int i = Manager().hitsdone; i < Manager().hitcount; ++i) Manager().OnTargetHit();
    for (int i = 0; i < 300 && !Complete().GetObject()->ActiveSelf(); ++i) Frames(1);
    ASSERT_TRUE(Complete().GetObject()->ActiveSelf()) << "the complete screen did not open";
  }

  // One piece of a screen's entrance: its name and its delay in seconds, as
  // the screen's table gives them.
  struct Entrance {
    const char* what;
    float delay;
  };

  // A panel piece where its entrance starts: the first slides in from 500 to
  // the left, the second from 500 to the right, the rest grow from nothing.
  static bool PanelPieceAtStart(const engine::Transform& t, size_t entry) {
    if (entry == 0) return std::fabs(t.LocalPosition().x + 500) < 1e-2f;
    if (entry == 1) return std::fabs(t.LocalPosition().x - 500) < 1e-2f;
    return std::fabs(t.LocalScale().x) < 1e-4f;
  }

  // Counts the game's 1/60 s steps for `steps` steps from now: each piece
  // must still stand where it starts at the step its delay ends, and be on
  // its way at the next.
  void ExpectEachComesInOnItsStep(const std::vector<Entrance>& table, int steps,
                                  const std::function<bool(size_t)>& atStart) {
    std::vector<int> lastAtStart(table.size(), -1);
    for (int step = 0; step <= steps; ++step) {
      if (step > 0) Frames(1);
      for (size_t i = 0; i < table.size(); ++i)
        if (atStart(i)) lastAtStart[i] = step;
    }
    for (size_t i = 0; i < table.size(); ++i)
      EXPECT_EQ(lastAtStart[i], static_cast<int>(std::lround(table[i].delay * 60)))
          << table[i].what << " comes in on the wrong step";
  }

  static std::string TextOf(const engine::Ref<engine::Text>& t) { return t->GetText(); }
  static int Burst(const engine::ObjectRef& canvas) {
    int n = 0;
    for (int i = 0; i < canvas->ChildCount(); ++i) n += canvas->GetChild(i)->Name() == "StarBurst";
    return n;
  }
};
