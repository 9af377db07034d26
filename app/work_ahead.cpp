#include "app/work_ahead.h"

#include "app/app.h"
#include "app/scenes.h"
#include "scenes/level_catalog.h"

using namespace engine;

namespace app {

void MakeFirstPartAhead(const std::string& levels) {
  try {
    if (!levels.empty()) scenes::LevelCatalog::Load(levels);
    WarmFirstScene();
  } catch (...) {
  }
}

void MakeSecondPartAhead() {
  try {
    WarmNextScene();
  } catch (...) {
  }
}

std::unique_ptr<AudioBackend> OpenSound(const Options& options, WorkAhead& ahead) {
  // Headless frames are game time, not the wall clock's: the loopback
  // device mixes each frame's 1/60 s as it ends. A window's frames keep to
  // the wall clock, and so does the wave writer.
  if (!options.wave.empty() && options.headless) return AudioBackend::OpenLoopback(options.wave);
  if (!options.wave.empty()) return AudioBackend::OpenWaveFile(options.wave);
  if (options.headless) return AudioBackend::CreateNull();
  return ahead.device.valid() ? ahead.device.get() : AudioBackend::OpenDevice();
}

}  // namespace app
