#include "app/work_ahead.h"

#include "app/app.h"
#include "app/scenes.h"
#include "engine/window/window.h"
#include "scenes/level_catalog.h"

using namespace engine;

namespace app {

WorkAhead StartWorkAhead(const Options& options) {
  WorkAhead ahead;
  // Headless runs draw nothing and open no device.
  if (options.headless) return ahead;
  // What the first scene builds from content (sprites, meshes, sounds, the
  // theme's scenery) and the level files, read to check them, are made while
  // the window and its GL context are set up, a tenth of a second of the
  // main thread. The menu's pictures follow once the first frame is on
  // screen: painted while the window opens or the first frame draws, they
  // took the main thread's processor on a busy machine. A level built before
  // the menu does not want them yet: painted then, they would wait as pixels
  // until the menu shows.
  const std::string levels = options.mode == Options::Mode::Play ? LevelsDir(options) : "";
  ahead.Start(
      [levels] {
        if (!levels.empty()) scenes::LevelCatalog::Load(levels);
        WarmFirstScene();
      },
      [](const StopToken& stop) { WarmNextScene(stop); });
  // The sound device opens meanwhile too: a device (or the search for one
  // on a machine without) takes milliseconds that need not wait in line.
  // The wave writer is set up through the environment, which must not change
  // while other threads start, so it opens in turn, in OpenSound.
  if (options.wave.empty() && Window::DisplayNamed()) ahead.OpenDeviceAhead();
  return ahead;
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
