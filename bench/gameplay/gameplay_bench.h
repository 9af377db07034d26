// What the gameplay benchmarks share: a headless game on one shipped level,
// built the way the level verifier builds it, the shipped levels with their
// sizes, and a clock that times every frame of the runtime.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "content/levels/level_file.h"
#include "engine/core/runtime_host.h"
#include "engine/testing/script_runner.h"

class LevelManager;
namespace engine {
class PhysicsWorld;
}

namespace bench {

// A fresh headless app with the GamePlay scene on one level, after the frame
// in which the level manager builds it. The seed is fixed so that every
// session plays the same.
struct GameSession {
  explicit GameSession(const content::LevelDesc& level);
  app::App game;
  engine::ScriptRunner runner;
  double startFrameMs = 0;  // the frame in which the manager's Start builds the level
};

LevelManager* Manager();

// A shipped level and what it builds.
struct LevelSize {
  std::shared_ptr<const content::LevelDesc> desc;
  int nodes = 0;     // in the file's tree
  int pieces = 0;    // counted targets
  int bodies = 0;    // rigid bodies, the inactive shards included
  int carriers = 0;  // Rotator, Pendulum, Mover and Jumper behaviours
  int objects = 0;   // in the level's tree
  // The first build in this process: the scenery and the level, with their
  // meshes not yet cached (the first level of a theme builds its scenery).
  double startFrameMs = 0;
};

// "theme2/level05.json": the file, relative to the levels folder.
std::string ShortName(const content::LevelDesc& level);

// Builds every shipped level once and counts; prints one line per level.
std::vector<LevelSize> MeasureShippedLevels();

// Times each whole frame, from the end of one frame's drawing stage to the
// end of the next (the runtime calls nothing of ours in between but the
// script runner's loop), and sums the physics world's Bullet time over the
// frame's fixed steps. Add it after the App has added its systems, so it
// draws last and steps after the physics world.
class FrameClock : public engine::System {
 public:
  struct Frame {
    double seconds = 0;
    double bulletSeconds = 0;
  };
  FrameClock(engine::RuntimeHost& rt, engine::PhysicsWorld& physics);
  ~FrameClock() override;
  FrameClock(const FrameClock&) = delete;
  FrameClock& operator=(const FrameClock&) = delete;

  void FixedStep(float dt) override;
  void Render() override;
  // Frames since the clock was added; the first one is not whole and is left out.
  const std::vector<Frame>& Frames() const { return frames_; }

 private:
  engine::RuntimeHost& rt_;
  engine::PhysicsWorld& physics_;
  std::chrono::steady_clock::time_point last_{};
  bool started_ = false;
  double bullet_ = 0;
  std::vector<Frame> frames_;
};

double Median(std::vector<double> values);
double Percentile(std::vector<double> values, double p);  // p in 0..1

}  // namespace bench
