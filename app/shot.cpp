/*
 * Plays a sling shot through the script runner's pointer, so the game handles it as ordinary
 * input. PlayShot looks up the sling, checks that it can fire, then presses, drags, holds and
 * releases, running frames after each step so the game can react. AddShotCommand exposes the same
 * path to scripts as `shoot`.
 */
#include "app/shot.h"

#include <cmath>
#include <ostream>

#include "engine/core/parse_number.h"
#include "engine/core/runtime_host.h"
#include "engine/testing/script_runner.h"
#include "gameplay/aim_model.h"
#include "gameplay/level_manager.h"
#include "gameplay/sling_controller.h"

using namespace engine;

namespace app {

SlingController* FindSling() {
  SlingController* found = nullptr;
  RuntimeHost::Current()->ForEachObject([&](Object* o) {
    if (!found && o->ActiveInHierarchy())
      if (auto* s = o->GetComponent<SlingController>()) found = s;
  });
  return found;
}

// The refusals come before the press, so a refused shot leaves the pointer untouched and runs no
// frames.
std::string PlayShot(ScriptRunner& runner, Vec2 aimPoint) {
  SlingController* sling = FindSling();
  if (!sling) return "no sling in the scene";
  if (SlingController::ballcount <= 0) return "no balls left";
  if (LevelManager::onpause) return "the sling takes no input now (the level is over)";
  const Vec2 start{640, 360};
  runner.Press(start);
  runner.Frames(1);
  // Read after the press has had its frame; the drag is measured from here.
  const Vec2 from{sling->pointer.x, sling->pointer.y};
  // Drag in steps, as a finger would.
  for (int i = 1; i <= aim::kDragFrames; ++i) {
    runner.Move(aim::DragPixels(start, from, aimPoint, i));
    runner.Frames(1);
  }
  // Hold until the marker has settled on the aim point and the pouch is drawn.
  Object* marker = sling->aimer.Get();
  // The wait is bounded: without a marker, or if it never settles, the pouch is released after
  // kMaxHoldFrames anyway.
  for (int i = 0; i < aim::kMaxHoldFrames; ++i) {
    bool settled =
        marker && Length(marker->GetTransform().Position() - sling->pointer) < aim::kSettled;
    if (settled && sling->anstatus == SlingState::Drawn) break;
    runner.Frames(1);
  }
  runner.Release();
  runner.Frames(1);
  return "";
}

void AddShotCommand(ScriptRunner& runner) {
  auto shoot = [&runner](const ScriptRunner::Call& c, std::ostream& out) {
    const ScriptRunner::Args& a = c.args;
    // The command's own name is the first argument, hence three.
    if (a.size() != 3) return "usage: " + c.usage;
    double x = 0, y = 0;
    if (!ParseDecimal(a[1], x) || !ParseDecimal(a[2], y) || std::fabs(x) > 1e6 ||
        std::fabs(y) > 1e6)
      return std::string("shoot needs two numbers (world x and y of the aim)");
    if (std::string e = PlayShot(runner, {static_cast<float>(x), static_cast<float>(y)});
        !e.empty())
      return e;
    // The ball count as it stands one frame after the release.
    out << "shot " << SlingController::ballcount << "\n";
    return std::string();
  };
  runner.AddCommand(
      {"shoot", "shoot AX AY", "plays one whole shot at the world aim point (AX, AY)", shoot});
}

}  // namespace app
