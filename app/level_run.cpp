#include "app/level_run.h"

#include <cmath>
#include <stdexcept>

#include "app/shot.h"
#include "data/level_choice.h"
#include "data/level_selection_data.h"
#include "gameplay/level_manager.h"
#include "gameplay/sling_controller.h"

namespace app {

namespace {
// After the last shot, time for the last pieces to be struck and counted.
constexpr int kSettleFrames = 180;
}  // namespace

int FramesIn(float seconds) { return static_cast<int>(std::lround(seconds * 60)); }

Options LevelSession::Headless(Options o) {
  o.headless = true;
  o.mode = Options::Mode::VerifyLevels;
  o.wave.clear();
  o.memoryStore = true;
  o.seed = 1;
  return o;
}

LevelSession::LevelSession(const Options& options, const content::LevelDesc& level)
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
  if (LevelManager::onpause || SlingController::ballcount <= 0) return false;
  runner_.Frames(FramesIn(shot.delay));
  if (!PlayShot(runner_, shot.aim).empty()) return false;
  runner_.Frames(FramesIn(shot.wait));
  return true;
}

void LevelSession::Play(const std::vector<content::ShotDesc>& shots) {
  for (const content::ShotDesc& shot : shots)
    if (!Play(shot)) break;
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

LevelRun RunLevel(const Options& options, const content::LevelDesc& level,
                  const std::vector<content::ShotDesc>& shots) {
  LevelSession s(options, level);
  s.Play(shots);
  s.Settle(kSettleFrames);
  return s.Result();
}

}  // namespace app
