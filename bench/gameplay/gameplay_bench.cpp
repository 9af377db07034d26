/*
 * Runs shipped levels without a window and supplies the measurements the benches share. A session
 * picks a level, loads the play scene and runs one frame, after which the level stands built. The
 * survey of shipped levels does this for each catalogue entry in turn and counts what was built,
 * while a frame clock hooks into the runtime to split frame time into Bullet's part and the rest.
 */
#include "gameplay_bench.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "data/level_choice.h"
#include "data/themes.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "gameplay/carriers.h"
#include "gameplay/level_manager.h"
#include "gameplay/piece_hit.h"
#include "scenes/level_catalog.h"

using namespace engine;

namespace bench {

namespace {

app::Options HeadlessOptions() {
  app::Options o;
  o.headless = true;
  o.mode = app::Options::Mode::VerifyLevels;
  o.seed = 1;
  return o;
}

int CountNodes(const std::vector<content::NodeDesc>& nodes) {
  int n = 0;
  for (const content::NodeDesc& node : nodes) n += 1 + CountNodes(node.children);
  return n;
}

// Counts the object itself too, so a root with two leaf children gives 3. The pointer must not be
// null.
int CountObjects(const Object* o) {
  int n = 1;
  for (int i = 0; i < o->ChildCount(); ++i) n += CountObjects(o->GetChild(i));
  return n;
}

template <class T>
int Count(const Object* level) {
  return static_cast<int>(level->GetComponentsInChildren<T>(true).size());
}

}  // namespace

// The level must be chosen before the scene loads, and a refused choice ends the whole process.
// Log echo stays off afterwards.
GameSession::GameSession(const content::LevelDesc& level)
    : game(HeadlessOptions()), runner(game.Runtime(), nullptr, nullptr, {}) {
  Log::SetEcho(false);
  if (std::string e = ChooseLevel({level.theme, level.level}); !e.empty()) {
    std::fprintf(stderr, "%s: %s\n", level.file.c_str(), e.c_str());
    std::exit(1);
  }
  game.Runtime().LoadSceneNow("GamePlay");
  // Started after the scene load, so the figure covers the first frame alone.
  auto start = std::chrono::steady_clock::now();
  runner.Frames(1);  // the manager's Start builds the level
  startFrameMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Keeps the last folder and the file name: a/theme2/level15.json gives theme2/level15.json.
std::string ShortName(const content::LevelDesc& level) {
  std::filesystem::path p(level.file);
  return (p.parent_path().filename() / p.filename()).string();
}

LevelManager* Manager() { return LevelManager::instance.Get(); }

std::vector<LevelSize> MeasureShippedLevels() {
  const scenes::LevelCatalog& catalog = scenes::LevelCatalog::Load(app::LevelsDir({}));
  for (const std::string& e : catalog.Errors())
    std::fprintf(stderr, "level error: %s\n", e.c_str());
  std::vector<LevelSize> out;
  for (int theme = 0; theme < kThemeCount; ++theme) {
    for (const auto& desc : catalog.Levels(theme)) {
      GameSession s(*desc);
      LevelManager* m = Manager();
      const Object* level = m ? m->loadedlevel.Get() : nullptr;
      if (!level) {
        std::fprintf(stderr, "%s: the level manager built nothing\n", desc->file.c_str());
        continue;
      }
      LevelSize size;
      size.desc = desc;
      size.nodes = CountNodes(desc->nodes);
      size.pieces = m->hitcount;
      size.bodies = Count<RigidBody>(level);
      // Counts components, so an object with two of these adds 2.
      size.carriers = Count<Rotator>(level) + Count<Pendulum>(level) + Count<Mover>(level) +
                      Count<Jumper>(level);
      size.objects = CountObjects(level);
      size.startFrameMs = s.startFrameMs;
      std::printf(
          "level %s: %d nodes, %d pieces, %d bodies, %d carriers, %d objects; "
          "first build %.2f ms\n",
          ShortName(*desc).c_str(), size.nodes, size.pieces, size.bodies, size.carriers,
          size.objects, size.startFrameMs);
      out.push_back(size);
    }
  }
  return out;
}

FrameClock::FrameClock(RuntimeHost& rt, PhysicsWorld& physics) : rt_(rt), physics_(physics) {
  // Room for 65536 frames, so that growing the vector does not fall inside a timed frame before
  // then.
  frames_.reserve(1 << 16);
  rt_.AddSystem(this);
}

FrameClock::~FrameClock() { rt_.RemoveSystem(this); }

// Sums over fixed steps, since a frame may run several of them.
void FrameClock::FixedStep(float) { bullet_ += physics_.LastStepSeconds(); }

void FrameClock::Render() {
  auto now = std::chrono::steady_clock::now();
  // The first call only sets the starting mark; each later one records the time since the previous
  // call.
  if (started_) frames_.push_back({std::chrono::duration<double>(now - last_).count(), bullet_});
  started_ = true;
  bullet_ = 0;
  last_ = now;
}

double Median(std::vector<double> values) { return Percentile(std::move(values), 0.5); }

// Nearest rank, with p from 0 to 1: four values at 0.5 give index 1.5, rounded to 2, the upper
// middle one. Works on its own copy, so the caller's order stays.
double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  size_t k = static_cast<size_t>(std::lround(p * static_cast<double>(values.size() - 1)));
  std::nth_element(values.begin(), values.begin() + static_cast<long>(k), values.end());
  return values[k];
}

}  // namespace bench
