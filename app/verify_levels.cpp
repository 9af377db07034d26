#include "app/verify_levels.h"

#include <fstream>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "app/shot.h"
#include "content/levels/level_writer.h"
#include "content/scenes/level_catalog.h"
#include "data/level_selection_data.h"
#include "data/registry.h"
#include "engine/core/log.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/testing/script_runner.h"
#include "gameplay/level_manager.h"
#include "gameplay/piece_hit.h"
#include "gameplay/sling_controller.h"

using namespace engine;

namespace app {

namespace {

// After the last shot, time for the last pieces to be struck and counted.
constexpr float kSettleSeconds = 3.0f;

struct LevelRun {
  int theme = 0, level = 0;
  int pieces = 0, balls = 0, stars = 0, shots = 0;
  bool completed = false;
  std::string file;
};

void StartLevel(App& game, int theme, int level) {
  GlobalRegistry::Set("LevelManager.currenttheme", std::to_string(theme));
  GlobalRegistry::Set("LevelManager.currentlevelid", std::to_string(level));
  game.Runtime().LoadSceneNow("GamePlay");
  game.Step(1.0f / 60.0f);  // the manager's Start builds the level
}

LevelRun Finish(LevelManager* m, int theme, int level, int shots, const std::string& file) {
  LevelRun r;
  r.theme = theme;
  r.level = level;
  r.shots = shots;
  r.file = file;
  r.pieces = m ? m->hitcount : 0;
  r.balls = LevelManager::ballsutilised;
  r.completed = m && m->lvlcomplete;
  r.stars = LevelSelectionData::GetStarsVal(theme, level);
  return r;
}

ScriptRunner MakeRunner(App& game) {
  return ScriptRunner(game.Runtime(), game.RecordedAnalytics(), game.RecordedOs(), {});
}

// Standing pieces: those whose hit collider still takes contacts.
std::vector<Object*> StandingPieces() {
  std::vector<Object*> out;
  LevelManager* m = LevelManager::instance.Get();
  Object* level = m ? m->loadedlevel.Get() : nullptr;
  if (!level) return out;
  for (PieceHit* p : level->GetComponentsInChildren<PieceHit>())
    if (auto* c = p->GetObject()->GetComponent<Collider>(); c && c->Enabled()) out.push_back(p->GetObject());
  return out;
}

// Where the aim point must be for the camera ray through the marker to meet
// the middle of a piece.
Vec2 AimAt(Object* piece) {
  Camera* cam = Camera::Main();
  Vec3 eye = cam ? cam->GetTransform().Position() : Vec3{};
  SlingController* sling = nullptr;
  RT().ForEachObject([&](Object* o) {
    if (!sling)
      if (auto* s = o->GetComponent<SlingController>()) sling = s;
  });
  float planeZ = sling && sling->aimer ? sling->aimer->GetTransform().Position().z : 2.5f;
  Vec3 target = piece->GetTransform().TransformPoint({0, 0, 0});
  if (auto* c = piece->GetComponent<Collider>()) target = piece->GetTransform().TransformPoint(c->Center());
  float t = (planeZ - eye.z) / (target.z - eye.z);
  Vec3 p = eye + (target - eye) * t;
  return {Clamp(p.x, -2.5f, 2.5f), Clamp(p.y, -0.3f, 4.0f)};
}

}  // namespace

int VerifyLevels(const Options& options, std::ostream& out, std::ostream& err) {
  Log::SetEcho(false);
  Options o = options;
  App game(o);
  const std::string dir = options.levelsDir.empty() ? ContentDir() : options.levelsDir;
  const content::LevelCatalog& catalog = content::LevelCatalog::Load(dir);
  bool ok = catalog.Errors().empty();
  for (const std::string& e : catalog.Errors()) err << "error: " << e << "\n";
  nlohmann::ordered_json all = nlohmann::ordered_json::array();
  for (int theme = 0; theme < 3; ++theme) {
    for (const auto& desc : catalog.Levels(theme)) {
      StartLevel(game, theme, desc->level);
      ScriptRunner runner = MakeRunner(game);
      int shots = 0;
      for (const content::ShotDesc& shot : desc->solution) {
        if (LevelManager::onpause || SlingController::ballcount <= 0) break;
        PlayShot(runner, shot.aim);
        ++shots;
        runner.Frames(static_cast<int>(shot.wait * 60));
      }
      runner.Frames(static_cast<int>(kSettleSeconds * 60));
      LevelRun r = Finish(LevelManager::instance.Get(), theme, desc->level, shots, desc->file);
      if (desc->solution.empty()) err << "error: " << desc->file << ": no recorded solution\n";
      ok = ok && r.completed && !desc->solution.empty();
      if (options.json) {
        all.push_back({{"theme", r.theme}, {"level", r.level + 1}, {"file", r.file},
                       {"pieces", r.pieces}, {"balls", r.balls}, {"stars", r.stars},
                       {"completed", r.completed}});
      } else {
        out << "theme " << r.theme << " level " << (r.level + 1) << ": pieces " << r.pieces
            << ", balls " << r.balls << ", stars " << r.stars << ", "
            << (r.completed ? "completed" : "NOT COMPLETED") << "\n";
      }
    }
  }
  if (options.json) out << all.dump(2) << "\n";
  return ok ? 0 : 1;
}

int SolveLevels(const Options& options, std::ostream& out, std::ostream& err) {
  Log::SetEcho(false);
  App game(options);
  const std::string dir = options.levelsDir.empty() ? ContentDir() : options.levelsDir;
  const content::LevelCatalog& catalog = content::LevelCatalog::Load(dir);
  for (const std::string& e : catalog.Errors()) err << "error: " << e << "\n";
  bool ok = catalog.Errors().empty();
  for (int theme = 0; theme < 3; ++theme) {
    for (const auto& desc : catalog.Levels(theme)) {
      // Greedy: aim at the nearest standing piece; keep the shots that hit.
      StartLevel(game, theme, desc->level);
      ScriptRunner runner = MakeRunner(game);
      std::vector<content::ShotDesc> kept;
      std::vector<std::pair<Object*, int>> misses;
      while (!LevelManager::onpause && SlingController::ballcount > 0) {
        std::vector<Object*> standing = StandingPieces();
        if (standing.empty()) break;
        Object* pick = standing.front();
        for (Object* s : standing)
          if (s->GetTransform().Position().z < pick->GetTransform().Position().z) pick = s;
        Vec2 aim = AimAt(pick);
        size_t before = standing.size();
        PlayShot(runner, aim);
        runner.Frames(90);
        // A shot that hit nothing is still a ball used: record it anyway so
        // the replay uses the same balls.
        kept.push_back({aim, 1.5f});
        (void)before;
      }
      runner.Frames(static_cast<int>(kSettleSeconds * 60));
      LevelManager* m = LevelManager::instance.Get();
      bool done = m && m->lvlcomplete;
      ok = ok && done;
      out << desc->file << ": " << kept.size() << " shots, " << (done ? "cleared" : "NOT CLEARED")
          << "\n";
      if (done && options.json) {
        content::LevelDesc updated = *desc;
        updated.solution = kept;
        std::ofstream f(desc->file);
        f << content::WriteLevel(updated);
      }
    }
  }
  return ok ? 0 : 1;
}

}  // namespace app
