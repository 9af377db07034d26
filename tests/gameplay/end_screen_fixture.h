// The end screens as a player meets them: levels of a few cans, the
// screens opened the way the level manager opens them, read through their
// labels and the store.
#pragma once

#include <string>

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

  static std::string TextOf(const engine::Ref<engine::Text>& t) { return t->GetText(); }
  static int Burst(const engine::ObjectRef& canvas) {
    int n = 0;
    for (int i = 0; i < canvas->ChildCount(); ++i) n += canvas->GetChild(i)->Name() == "StarBurst";
    return n;
  }
};
