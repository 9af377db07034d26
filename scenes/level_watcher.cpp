/*
 * Polls the file of the level in play once per Update and compares its write time and size with
 * those last seen. On a difference it loads the file, puts the result in both the catalog and the
 * manager's templates, and has the manager load the level again. A change of level just resets
 * what is being watched.
 */
#include "scenes/level_watcher.h"

#include "content/levels/level_loader.h"
#include "engine/core/log.h"
#include "engine/platform/services.h"
#include "gameplay/level_manager.h"
#include "scenes/level_builder.h"
#include "scenes/level_catalog.h"

using namespace engine;
namespace fs = std::filesystem;

namespace scenes {

void LevelWatcher::Update() {
  LevelManager* m = LevelManager::instance.Get();
  if (!m) return;
  // The level the manager built, not one handed over since and not built.
  const int theme = m->Built().theme, level = m->Built().level;
  std::error_code ec;
  if (theme != theme_ || level != level_) {
    // Another level is in play: watch its file from how it is now.
    theme_ = theme;
    level_ = level;
    auto desc = LevelCatalog::Load(levelsDir).Find(theme, level);
    file_ = desc ? desc->file : "";
    if (!file_.empty()) {
      stamp_ = fs::last_write_time(file_, ec);
      size_ = fs::file_size(file_, ec);
    }
    return;
  }
  if (file_.empty()) return;
  auto stamp = fs::last_write_time(file_, ec);
  if (ec) return;  // an editor replacing the file: look again next frame
  auto size = fs::file_size(file_, ec);
  if (ec || (stamp == stamp_ && size == size_)) return;
  // Stored before the file is parsed, so a file that fails to load is reported once and not again
  // on each frame until the next save.
  stamp_ = stamp;
  size_ = size;

  auto loaded = content::LoadLevelFile(file_, ShippedLoadOptions());
  if (!loaded) {
    std::string message = "level not rebuilt: " + loaded.Error().Message();
    Log::Write(message);
    if (Services::os) Services::os->ShowToast(message);
    return;
  }
  // An edit may have renumbered the level; going on would overwrite a different one. Levels count
  // from 0 but are logged from 1, so level 4 is written as 5.
  if (loaded.Value().theme != theme || loaded.Value().level != level) {
    Log::Write("level not rebuilt: " + file_ + " now holds level " +
               std::to_string(loaded.Value().level + 1) + " of theme " +
               std::to_string(loaded.Value().theme));
    return;
  }
  auto desc = std::make_shared<const content::LevelDesc>(std::move(loaded.Value()));
  LevelCatalog::Replace(levelsDir, desc);
  // The manager has its own list of prefabs, which still holds the old description after Replace.
  std::vector<Prefab>* templates = m->ThemeTemplates(theme);
  if (!templates || level < 0 || level >= static_cast<int>(templates->size())) return;
  (*templates)[static_cast<size_t>(level)] = LevelPrefab(desc);
  Log::Write("level rebuilt from " + file_);
  m->LoadLevel();
}

}  // namespace scenes
