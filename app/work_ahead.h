// What a windowed start makes on other threads while the main thread opens
// the save and the window: the first scenes' content and the sound device.
#pragma once

#include <future>
#include <memory>
#include <thread>

#include "app/cli.h"
#include "engine/audio/audio_backend.h"

namespace app {

// The warm thread joins when this goes: the app keeps it for the length of
// its constructor (or until that leaves early), which builds no scene, so no
// scene build can meet the thread.
struct WorkAhead {
  std::jthread warm;
  std::future<std::unique_ptr<engine::AudioBackend>> device;
};

// Starts the work of a windowed run; a headless one has nothing to wait for
// and gets an empty WorkAhead.
WorkAhead StartWorkAhead(const Options& options);

// The sound backend of the run: the wave writer when asked for, the null
// backend headless, else the device opened ahead (or opened now).
std::unique_ptr<engine::AudioBackend> OpenSound(const Options& options, WorkAhead& ahead);

}  // namespace app
