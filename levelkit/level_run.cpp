#include "levelkit/level_run.h"

#include <cmath>
#include <stdexcept>

#include "app/shot.h"
#include "data/level_choice.h"
#include "data/level_selection_data.h"
#include "gameplay/level_manager.h"
#include "gameplay/sling_controller.h"

namespace levelkit {

namespace {
// After the last shot, time for the last pieces to be struck and counted.
constexpr int kSettleFrames = 180;
}  // namespace

int FramesIn(float seconds) { return static_cast<int>(std::lround(seconds * 60)); }

bool SlingTakesShots() { return !LevelManager::onpause && SlingController::ballcount > 0; }

RecordedPlay PlayRecorded(engine::ScriptRunner& runner, std::span<const content::ShotDesc> shots,
                          const ShotHooks& hooks) {
  RecordedPlay play;
  for (size_t i = 0; i < shots.size(); ++i) {
    const content::ShotDesc& shot = shots[i];
    if (!SlingTakesShots()) break;
    runner.Frames(FramesIn(shot.delay));
    // The last pieces may fall while the shot waits for its moment.
    if (!SlingTakesShots()) break;
    if (hooks.pressing) hooks.pressing(i);
    play.error = app::PlayShot(runner, shot.aim);
    if (!play.error.empty()) break;
    ++play.released;
    if (hooks.released) hooks.released(i);
    runner.Frames(FramesIn(shot.wait));
    if (hooks.waited) hooks.waited(i);
  }
  return play;
}

app::Options LevelSession::Headless(app::Options o) {
  o.headless = true;
  o.mode = app::Options::Mode::VerifyLevels;
  o.wave.clear();
  o.memoryStore = true;
  o.seed = 1;
  return o;
}

LevelSession::LevelSession(const app::Options& options, const content::LevelDesc& level)
    : level_(level), game_(Headless(options)), runner_(game_.Runtime(), nullptr, nullptr, {}) {
  // The levels come from the loader, which keeps them within the themes'
  // sizes: one that is not is a caller's fault, never a level to play.
  if (std::string e = ChooseLevel({level.theme, level.level}); !e.empty())
    throw std::invalid_argument(level.file + ": " + e);
  game_.Runtime().LoadSceneNow("GamePlay");
  runner_.Frames(1);  // the manager's Start builds the level
}

LevelManager* LevelSession::Manager() const { return LevelManager::instance.Get(); }

bool LevelSession::Play(const content::ShotDesc& shot) {
  return PlayRecorded(runner_, {&shot, 1}).released == 1;
}

void LevelSession::Play(const std::vector<content::ShotDesc>& shots) {
  PlayRecorded(runner_, shots);
}

void LevelSession::Settle(int frames) {
  for (int i = 0; i < frames; ++i) {
    LevelManager* m = Manager();
    if (m && m->lvlcomplete) break;
    runner_.Frames(1);
  }
}

LevelRun LevelSession::Result() const {
  LevelRun r;
  LevelManager* m = Manager();
  r.pieces = m ? m->hitcount : 0;
  r.hits = m ? m->hitsdone : 0;
  r.balls = LevelManager::ballsutilised;
  r.completed = m && m->lvlcomplete;
  r.stars = LevelSelectionData::GetStarsVal(level_.theme, level_.level);
  return r;
}

LevelRun RunLevel(const app::Options& options, const content::LevelDesc& level,
                  const std::vector<content::ShotDesc>& shots) {
  LevelSession s(options, level);
  s.Play(shots);
  s.Settle(kSettleFrames);
  return s.Result();
}

}  // namespace levelkit
