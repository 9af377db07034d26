// What a windowed start makes on other threads while the main thread opens
// the save and the window: the first scenes' content and the sound device.
#pragma once

#include <future>
#include <memory>
#include <thread>

#include "app/cli.h"
#include "engine/audio/audio_backend.h"

namespace app {

// The warm thread first makes what the start-up scene builds (and reads the
// level files to check them), then, told to go on, the menu's pictures. The
// app waits for the first part before it registers the scenes, and takes
// the thread over for the rest: it tells it to go on once the first frame
// is shown, and a later scene's build waits for it. When this goes with the
// thread still in it (a start that failed), the thread is told to go on
// and joined.
struct WorkAhead {
  WorkAhead() = default;
  WorkAhead(WorkAhead&&) = default;
  WorkAhead& operator=(WorkAhead&&) = default;
  ~WorkAhead() {
    if (warm.joinable()) goOn.set_value();
  }
  std::jthread warm;
  std::future<void> firstScene;  // ready when the first part is made
  std::promise<void> goOn;       // the second part may start
  std::future<std::unique_ptr<engine::AudioBackend>> device;
};

// Starts the work of a windowed run; a headless one has nothing to wait for
// and gets an empty WorkAhead.
WorkAhead StartWorkAhead(const Options& options);

// The sound backend of the run: the wave writer when asked for, the null
// backend headless, else the device opened ahead (or opened now).
std::unique_ptr<engine::AudioBackend> OpenSound(const Options& options, WorkAhead& ahead);

}  // namespace app
