// Headless frame cost of the heaviest shipped level while shots fly and their
// fragments fall, and how much of it is Bullet's own simulation step.
//
// The level: the most pieces plus moving carriers, then the most rigid
// bodies (shards included). Each session builds it the way the level
// verifier does, plays its recorded solution and lets it settle. Every frame
// in the 3 s after the release of a shot that strikes a piece is measured
// (frames of the next shot's drag inside that time count too: they are real
// frames with fragments in the air).
//
// The ratio: FrameClock times each whole Runtime::Frame, and PhysicsWorld
// times its stepSimulation call alone with the same steady clock, so in the
// very same frames we know the whole frame's cost and Bullet's part of it.
// Everything else (moving code-driven bodies, writing poses back, contacts,
// behaviours, tweens, particles, audio, the interface and the draw lists) is
// ours. The ratio of each session is its total frame time over its total
// Bullet time; the median over sessions is printed.
//
//   build/release/bench/gameplay/bench_gameplay_frames [sessions]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/shot.h"
#include "engine/physics/physics_world.h"
#include "gameplay/level_manager.h"
#include "gameplay/sling_controller.h"
#include "gameplay_bench.h"

using namespace engine;

namespace {

constexpr int kWindowFrames = 180;  // 3 s at 60 frames a second
constexpr int kSettleFrames = 180;

struct SessionResult {
  std::vector<FrameSample> frames;  // the measured frames
  int hits = 0;
  int shots = 0;
  int hittingShots = 0;
};

}  // namespace
