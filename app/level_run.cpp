#include "app/level_run.h"

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "app/shot.h"
#include "data/level_selection_data.h"
#include "data/registry.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/testing/script_runner.h"
#include "gameplay/aim_model.h"
#include "gameplay/level_manager.h"
#include "gameplay/piece_hit.h"
#include "gameplay/sling_controller.h"

using namespace engine;

namespace app {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// After the last shot, time for the last pieces to be struck and counted.
constexpr int kSettleFrames = 180;
// A fresh app for every run: a new physics world, so that a replay does not
// depend on what ran before it in the same process.
struct Session {
  explicit Session(const Options& base, const content::LevelDesc& level) : game(Headless(base)) {
    GlobalRegistry::Set("LevelManager.currenttheme", std::to_string(level.theme));
    GlobalRegistry::Set("LevelManager.currentlevelid", std::to_string(level.level));
    game.Runtime().LoadSceneNow("GamePlay");
    runner.Frames(1);  // the manager's Start builds the level
  }
  static Options Headless(Options o) {
    o.headless = true;
    o.mode = Options::Mode::VerifyLevels;
    o.wave.clear();
    return o;
  }
  void Play(const std::vector<content::ShotDesc>& shots) {
    for (const content::ShotDesc& shot : shots) {
      if (LevelManager::onpause || SlingController::ballcount <= 0) break;
      PlayShot(runner, shot.aim);
      runner.Frames(static_cast<int>(std::lround(shot.wait * 60)));
    }
  }
  App game;
  ScriptRunner runner{game.Runtime(), nullptr, nullptr, {}};
};

LevelManager* Manager() { return LevelManager::instance.Get(); }

// The middle of each standing piece's hit collider.
std::vector<Vec3> StandingCentres() {
  std::vector<Vec3> out;
  LevelManager* m = Manager();
  Object* level = m ? m->loadedlevel.Get() : nullptr;
  if (!level) return out;
  for (PieceHit* p : level->GetComponentsInChildren<PieceHit>()) {
    auto* c = p->GetObject()->GetComponent<Collider>();
    if (c && c->Enabled()) out.push_back(p->GetTransform().TransformPoint(c->Center()));
  }
  return out;
}

}  // namespace

LevelRun RunLevel(const Options& options, const content::LevelDesc& level,
                  const std::vector<content::ShotDesc>& shots) {
  Session s(options, level);
  s.Play(shots);
  s.runner.Frames(kSettleFrames);
  LevelRun r;
  LevelManager* m = Manager();
  r.pieces = m ? m->hitcount : 0;
  r.hits = m ? m->hitsdone : 0;
  r.balls = LevelManager::ballsutilised;
  r.completed = m && m->lvlcomplete;
  r.stars = LevelSelectionData::GetStarsVal(level.theme, level.level);
  return r;
}

std::vector<content::ShotDesc> FindSolution(const Options& options,
                                            const content::LevelDesc& level) {
  std::vector<content::ShotDesc> shots;
  int hits = 0;
  const int balls = CountActivePieces(level) + 3;
  while (static_cast<int>(shots.size()) < balls) {
    // Watch the level from where the shots so far leave it: where each
    // standing piece will be over the next seconds.
    std::vector<std::vector<Vec3>> track;  // track[frame][piece]
    Vec3 marker;
    Vec3 sling;
    Vec3 eye;
    {
      Session s(options, level);
      s.Play(shots);
      if (Manager() && Manager()->lvlcomplete) break;
      SlingController* sc = FindSling();
      if (!sc) break;
      marker = sc->aimer->GetTransform().Position();
      sling = sc->slingcenter;
      if (Camera* cam = Camera::Main()) eye = cam->GetTransform().Position();
      for (int f = 0; f < 360; ++f) {
        track.push_back(StandingCentres());
        s.runner.Frames(1);
      }
    }
    if (track.empty() || track[0].empty()) break;

    // Candidates: nearest piece first; lead the moving ones by the time the
    // drag and the flight take, then try a little earlier and later.
    std::vector<size_t> order(track[0].size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return track[0][a].z < track[0][b].z; });
    bool found = false;
    for (size_t piece : order) {
      for (int nudge : {0, -6, 6, -12, 12, -20, 20}) {
        Vec2 aimPoint = aim::AimThrough(track[0][piece], eye, marker.z);
        int impact = 0;
        for (int iter = 0; iter < 4; ++iter) {
          int release = aim::PlanShot(marker, aimPoint, kFrame).frames;
          size_t f = std::min<size_t>(static_cast<size_t>(std::max(0, impact)), track.size() - 1);
          Vec3 at = piece < track[f].size() ? track[f][piece] : track[0][piece];
          float flight = Length(at - sling) / aim::LaunchSpeed(kFrame) * 60.0f;
          impact = release + static_cast<int>(flight) + nudge;
          f = std::min<size_t>(static_cast<size_t>(std::max(0, impact)), track.size() - 1);
          at = piece < track[f].size() ? track[f][piece] : track[0][piece];
          aimPoint = aim::AimThrough(at, eye, marker.z);
        }
        std::vector<content::ShotDesc> trial = shots;
        trial.push_back({aimPoint, 1.5f});
        LevelRun r = RunLevel(options, level, trial);
        if (r.hits > hits) {
          shots = trial;
          hits = r.hits;
          found = true;
          break;
        }
      }
      if (found) break;
    }
    if (!found) break;  // nothing left that the bot can reach
  }
  return shots;
}

}  // namespace app
