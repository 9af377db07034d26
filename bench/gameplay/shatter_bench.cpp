// The frame that shatters many pieces at once, headless: a level with 1, 10,
// 50 and 100 more bottles standing in rows on the ground, every one of them
// struck by the ball in the same frame (each piece's hit runs as the
// contact with the ball runs it), then the frames after it while the shards
// fly and land. The shards join the world in the frame after the hits, so
// "next" is where a shatter costs. Each count is played twice: once the
// world has built the shards' hull shapes ahead ("ahead", as a player's
// shot finds them), and in the frame after the pieces were built, before
// any is ready ("at once", every shape built as the shards join). Each runs
// in a fresh game, SESSIONS times (default 5), and a frame's figure is its
// fastest over the sessions: every session plays the same frame for frame,
// while another process's time slice lands on a different frame each time.
// Target: the frames of ten pieces at most 2 ms.
//
//   build/release/bench/gameplay/bench_shatter [SESSIONS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/level_choice.h"
#include "engine/core/collision.h"
#include "engine/core/object.h"
#include "engine/physics/physics_world.h"
#include "gameplay/level_manager.h"
#include "gameplay/piece_hit.h"
#include "gameplay/sling_controller.h"
#include "gameplay_bench.h"
#include "scenes/level_builder.h"
#include "scenes/level_catalog.h"

using namespace engine;

namespace {

constexpr int kCounts[] = {1, 10, 50, 100};
constexpr int kAfter = 30;  // frames timed after the shatter
constexpr float kSpacing = 1.6f;

// Hits each piece under `pieces` as the ball's contact does.
class Shatter : public Behaviour {
 public:
  std::vector<PieceHit*> hits;
  Object* ball = nullptr;
  bool armed = false;
  void Update() override {
    if (!armed) return;
    armed = false;
    Collision c;
    c.other = ball;
    for (PieceHit* h : hits) {
      c.point = h->GetTransform().Position();
      h->OnCollisionEnter(c);
    }
  }
};

struct Run {
  double intact = 0;                 // median of the frames before, ms
  std::vector<double> frames;        // the hits' frame, then kAfter more, ms
  std::vector<double> bulletFrames;  // Bullet's part of each, ms
};

Run Play(const content::LevelDesc& level, int count, bool ahead) {
  bench::GameSession s(level);
  LevelManager* m = bench::Manager();
  Object* root = m->loadedlevel.Get();
  // More hits than any count: the level is never complete, so no frame
  // writes stars or shows an end screen.
  m->hitcount = 1000;
  Object* rows = s.game.Runtime().CreateObject("Rows", root);
  Object* ball = s.game.Runtime().CreateObject(SlingController::kBallName, rows);
  auto* shatter = rows->AddComponent<Shatter>();
  shatter->ball = ball;
  const int perRow = 10;
  for (int i = 0; i < count; ++i) {
    content::PieceDesc piece;
    piece.kind = "bottle";
    piece.seed = static_cast<std::uint32_t>(i);
    piece.body = content::PieceBody::Fixed;
    Object* g = scenes::BuildPieceGroup(rows, piece, "Extra" + std::to_string(i));
    const int column = i % perRow, row = i / perRow;  // rows of ten, front to back
    g->GetTransform().SetPosition({(static_cast<float>(column) - 4.5f) * kSpacing, 0,
                                   6 + kSpacing * static_cast<float>(row)});
    shatter->hits.push_back(g->GetChild(3)->GetComponent<PieceHit>());
  }
  PhysicsWorld& physics = *PhysicsWorld::Current();
  bench::FrameClock clock(s.game.Runtime(), physics);
  s.runner.Frames(1);
  if (ahead) {
    while (physics.HullsWaiting() > 0) s.runner.Frames(1);
    s.runner.Frames(20);
  }
  const size_t before = clock.Frames().size();
  std::vector<double> intact;
  for (size_t i = before > 20 ? before - 20 : 0; i < before; ++i)
    intact.push_back(clock.Frames()[i].seconds * 1e3);
  shatter->armed = true;
  s.runner.Frames(1 + kAfter);
  Run r;
  r.intact = bench::Median(intact);
  for (size_t i = before; i < clock.Frames().size(); ++i) {
    r.frames.push_back(clock.Frames()[i].seconds * 1e3);
    r.bulletFrames.push_back(clock.Frames()[i].bulletSeconds * 1e3);
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  int sessions = argc > 1 ? std::atoi(argv[1]) : 5;
  if (sessions < 1) {
    std::fprintf(stderr, "usage: %s [SESSIONS]\n", argv[0]);
    return 2;
  }
  const scenes::LevelCatalog& catalog = scenes::LevelCatalog::Load(app::LevelsDir({}));
  const auto& levels = catalog.Levels(0);
  if (levels.empty()) {
    std::fprintf(stderr, "no shipped levels\n");
    return 1;
  }
  const content::LevelDesc& level = *levels.front();
  std::printf("pieces shattered in one frame, on %s; fastest of %d sessions, ms\n",
              bench::ShortName(level).c_str(), sessions);
  std::printf("%7s %9s %8s %8s %8s %8s %12s\n", "pieces", "shapes", "intact", "hits", "next",
              "worst", "next: bullet");
  bool ok = true;
  for (int count : kCounts)
    for (bool ahead : {true, false}) {
      std::vector<double> best(1 + kAfter, 1e9), bestBullet(1 + kAfter, 1e9);
      double intact = 1e9;
      for (int k = 0; k < sessions; ++k) {
        Run r = Play(level, count, ahead);
        intact = std::min(intact, r.intact);
        for (size_t i = 0; i < best.size() && i < r.frames.size(); ++i) {
          best[i] = std::min(best[i], r.frames[i]);
          bestBullet[i] = std::min(bestBullet[i], r.bulletFrames[i]);
        }
      }
      // The worst frame after those two: the shards in flight and landing.
      const double worst = *std::max_element(best.begin() + 2, best.end());
      std::printf("%7d %9s %8.3f %8.3f %8.3f %8.3f %12.3f\n", count, ahead ? "ahead" : "at once",
                  intact, best[0], best[1], worst, bestBullet[1]);
      if (count == 10 && ahead && std::max({best[0], best[1], worst}) > 2.0) ok = false;
    }
  std::printf("target: with the shapes built ahead, every frame of 10 pieces at most 2 ms: %s\n",
              ok ? "met" : "missed");
  return ok ? 0 : 1;
}
