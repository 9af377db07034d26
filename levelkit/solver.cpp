#include "levelkit/solver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "app/shot.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "gameplay/aim_model.h"
#include "gameplay/level_manager.h"
#include "gameplay/piece_hit.h"
#include "gameplay/sling_controller.h"
#include "levelkit/fork_pool.h"

using namespace engine;

namespace levelkit {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// After each shot, time for the ball to do its work before the next press
// takes it out of play.
constexpr float kWait = 1.0f;
// How far ahead the pieces are watched, and the waits tried before a press
// at moving pieces: coarse first, finer when nothing strikes.
constexpr int kTrackFrames = 480;
constexpr float kCoarseDelayStep = 0.2f;
constexpr float kCoarseDelayMax = 2.4f;
constexpr float kFineDelayStep = 1.0f / 15.0f;
constexpr float kFineDelayMax = 4.0f;
// Pieces closer than this are also aimed at between them.
constexpr float kPairDistance = 1.2f;

struct Candidate {
  float delay = 0;
  Vec2 aim;
};

struct Outcome {
  int hits = -1;  // new hits; -1 when the trial did not report
  bool completed = false;
};

// The pieces of the level in a fixed order, with the middle of each one's
// hit collider and whether it still stands.
struct PieceState {
  Vec3 centre;
  bool standing = false;
};
std::vector<PieceState> Pieces(LevelManager* m) {
  std::vector<PieceState> out;
  Object* level = m ? m->loadedlevel.Get() : nullptr;
  if (!level) return out;
  for (PieceHit* p : level->GetComponentsInChildren<PieceHit>(true)) {
    auto* c = p->GetObject()->GetComponent<Collider>();
    PieceState s;
    if (c) s.centre = p->GetTransform().TransformPoint(c->Center());
    s.standing = c && c->Enabled() && p->GetObject()->ActiveInHierarchy();
    out.push_back(s);
  }
  return out;
}

// What the solver sees of the position before a shot.
struct View {
  Vec3 marker, eye, sling;
  std::vector<std::vector<PieceState>> track;  // [frame][piece], from now on
};

// Watches the pieces for kTrackFrames in a copy of the process, so that the
// session stays where it is.
View Look(LevelSession& s) {
  View v;
  SlingController* sling = app::FindSling();
  if (!sling || !sling->aimer) return v;
  v.marker = sling->aimer->GetTransform().Position();
  v.sling = sling->slingcenter;
  if (Camera* cam = Camera::Main()) v.eye = cam->GetTransform().Position();
  ForkPool(1).Run(
      1,
      [&](size_t, const ForkPool::Send& send) {
        for (int f = 0; f < kTrackFrames; ++f) {
          std::ostringstream line;
          line.precision(9);
          for (const PieceState& p : Pieces(s.Manager()))
            line << p.centre.x << ' ' << p.centre.y << ' ' << p.centre.z << ' ' << p.standing
                 << ' ';
          send(line.str());
          s.Runner().Frames(1);
        }
      },
      [&](size_t, const std::string& line) {
        std::istringstream in(line);
        std::vector<PieceState> frame;
        PieceState p;
        while (in >> p.centre.x >> p.centre.y >> p.centre.z >> p.standing) frame.push_back(p);
        v.track.push_back(std::move(frame));
      });
  return v;
}

// The aim that meets a point of the track at the moment the ball arrives,
// pressing after `delay`: the impact time depends on the drag (the aim) and
// the flight (where the piece is), so a few rounds settle it.
Vec2 Lead(const View& v, float delay, const std::function<Vec3(size_t frame)>& at) {
  const int wait = FramesIn(delay);
  Vec3 point = at(static_cast<size_t>(wait));
  Vec2 aimPoint = aim::AimThrough(point, v.eye, v.marker.z);
  for (int round = 0; round < 4; ++round) {
    int release = aim::PlanShot(v.marker, aimPoint, kFrame).frames;
    float flight = Length(point - v.sling) / aim::LaunchSpeed(kFrame);
    // The push acts in the step after the release frame.
    int impact = wait + release + 1 + static_cast<int>(std::lround(flight / kFrame));
    point = at(static_cast<size_t>(std::max(0, impact)));
    aimPoint = aim::AimThrough(point, v.eye, v.marker.z);
  }
  return aimPoint;
}

std::vector<Candidate> Candidates(const View& v, const std::vector<float>& delays,
                                  const std::vector<Vec2>& jitters) {
  std::vector<Candidate> out;
  if (v.track.empty()) return out;
  const std::vector<PieceState>& now = v.track[0];
  auto frameOf = [&](size_t f) -> const std::vector<PieceState>& {
    return v.track[std::min(f, v.track.size() - 1)];
  };
  // Nearest pieces first: among equal trials the earlier one wins.
  std::vector<size_t> order;
  for (size_t i = 0; i < now.size(); ++i)
    if (now[i].standing) order.push_back(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return now[a].centre.z < now[b].centre.z; });
  for (float delay : delays) {
    auto add = [&](const std::function<Vec3(size_t)>& at) {
      Vec2 base = Lead(v, delay, at);
      for (Vec2 j : jitters) out.push_back({delay, aim::ClampAim(base + j)});
    };
    for (size_t i : order) add([&, i](size_t f) { return frameOf(f)[i].centre; });
    for (size_t a = 0; a < order.size(); ++a)
      for (size_t b = a + 1; b < order.size(); ++b) {
        size_t i = order[a], k = order[b];
        if (Length(now[i].centre - now[k].centre) > kPairDistance) continue;
        add([&, i, k](size_t f) { return (frameOf(f)[i].centre + frameOf(f)[k].centre) * 0.5f; });
      }
  }
  return out;
}

// Plays each candidate in a copy of the session and counts what it strikes.
std::vector<Outcome> Try(LevelSession& s, const std::vector<Candidate>& candidates, int width) {
  std::vector<Outcome> out(candidates.size());
  const int before = s.Manager() ? s.Manager()->hitsdone : 0;
  ForkPool(width).Run(
      candidates.size(),
      [&](size_t i, const ForkPool::Send& send) {
        const Candidate& c = candidates[i];
        s.Play(content::ShotDesc{c.aim, kWait, c.delay});
        LevelManager* m = s.Manager();
        char line[64];
        std::snprintf(line, sizeof line, "%d %d", m ? m->hitsdone - before : 0,
                      m && m->lvlcomplete ? 1 : 0);
        send(line);
      },
      [&](size_t i, const std::string& line) {
        int hits = -1, done = 0;
        if (std::sscanf(line.c_str(), "%d %d", &hits, &done) == 2) out[i] = {hits, done != 0};
      });
  return out;
}

std::vector<float> Delays(float step, float max) {
  std::vector<float> out;
  for (int i = 0; i * step <= max + 1e-4f; ++i) out.push_back(static_cast<float>(i) * step);
  return out;
}

}  // namespace

bool HasMotion(const std::vector<content::NodeDesc>& nodes) {
  for (const content::NodeDesc& n : nodes) {
    if (n.motion && !std::holds_alternative<content::TestDesc>(*n.motion)) return true;
    if (HasMotion(n.children)) return true;
  }
  return false;
}

Solution SolveLevel(const app::Options& options, const content::LevelDesc& level, int width,
                    const std::function<void(const SolveProgress&)>& progress) {
  Solution solution;
  const bool moving = HasMotion(level.nodes);
  const int pieces = content::CountActivePieces(level);
  const int balls = pieces + 3;
  const std::vector<Vec2> still{{0, 0}};
  const std::vector<Vec2> around{{0, 0},     {0.03f, 0},  {-0.03f, 0}, {0, 0.03f}, {0, -0.03f},
                                 {0.06f, 0}, {-0.06f, 0}, {0, 0.06f},  {0, -0.06f}};
  std::vector<Vec2> wide;
  for (int y = -2; y <= 8; ++y)
    for (int x = -2; x <= 2; ++x) wide.push_back({x * 0.03f, y * 0.03f});
  int hits = 0;
  while (static_cast<int>(solution.shots.size()) < balls) {
    // Every shot so far played again from the start: the trials begin
    // exactly where a replay of the recorded shots will be.
    LevelSession s(options, level);
    s.Play(solution.shots);
    if (s.Manager() && s.Manager()->lvlcomplete) break;
    View v = Look(s);
    if (v.track.empty()) break;

    // Rounds of growing effort; a round that strikes ends the search.
    struct Round {
      std::vector<float> delays;
      const std::vector<Vec2>* jitters;
    };
    std::vector<Round> rounds;
    rounds.push_back(
        {moving ? Delays(kCoarseDelayStep, kCoarseDelayMax) : std::vector<float>{0}, &still});
    rounds.push_back(
        {moving ? Delays(kFineDelayStep, kFineDelayMax) : std::vector<float>{0}, &around});
    // Small pieces far off: the ball drops more than the aim's lift allows
    // for, and a ray over the piece aims further on; try well above it.
    rounds.push_back(
        {moving ? Delays(kCoarseDelayStep, kCoarseDelayMax) : std::vector<float>{0}, &wide});
    Candidate best;
    Outcome bestOutcome;
    for (const Round& round : rounds) {
      std::vector<Candidate> candidates = Candidates(v, round.delays, *round.jitters);
      std::vector<Outcome> outcomes = Try(s, candidates, width);
      solution.trials += static_cast<int>(candidates.size());
      for (size_t i = 0; i < candidates.size(); ++i)
        if (outcomes[i].hits > bestOutcome.hits) {
          best = candidates[i];
          bestOutcome = outcomes[i];
        }
      if (bestOutcome.hits > 0) break;
    }
    if (std::getenv("SKARNEL_SOLVE_TRACE")) {
      for (size_t i = 0; i < v.track[0].size(); ++i)
        if (v.track[0][i].standing)
          std::fprintf(stderr, "  standing %zu at %.2f %.2f %.2f\n", i, v.track[0][i].centre.x,
                       v.track[0][i].centre.y, v.track[0][i].centre.z);
      std::fprintf(stderr, "shot %zu: best %d hits at aim %.3f %.3f delay %.2f\n",
                   solution.shots.size() + 1, bestOutcome.hits, best.aim.x, best.aim.y, best.delay);
    }
    if (bestOutcome.hits <= 0) break;  // nothing left that a shot can reach
    // A shot that strikes some: see whether a touch more aim strikes more.
    const int left = pieces - hits;
    if (bestOutcome.hits < left) {
      std::vector<Candidate> nudges;
      for (Vec2 j : around)
        for (int df : {0, -2, 2})
          if ((j.x != 0 || j.y != 0 || df != 0) && (moving || df == 0))
            nudges.push_back(
                {std::max(0.0f, best.delay + df * kFrame), aim::ClampAim(best.aim + j)});
      std::vector<Outcome> outcomes = Try(s, nudges, width);
      solution.trials += static_cast<int>(nudges.size());
      for (size_t i = 0; i < nudges.size(); ++i)
        if (outcomes[i].hits > bestOutcome.hits) {
          best = nudges[i];
          bestOutcome = outcomes[i];
        }
    }
    solution.shots.push_back({best.aim, kWait, best.delay});
    hits += bestOutcome.hits;
    if (progress)
      progress({static_cast<int>(solution.shots.size()), hits, pieces, solution.trials});
    if (bestOutcome.completed) break;
  }
  solution.replay = RunLevel(options, level, solution.shots);
  return solution;
}

}  // namespace levelkit
