// The audio system: owns the backend the application chose, pushes the
// sources' volume, pitch and looping to their voices every frame, frees
// finished voices, holds every voice while the application is paused, and
// has a backend that mixes on demand mix each frame's time at its end.
//
//   engine::AudioSystem audio(engine::AudioBackend::OpenDevice());
//   runtime.AddSystem(&audio);
#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/core/runtime.h"

namespace engine {

class AudioSystem : public System {
 public:
  // The newest living system is the current one.
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The current system; when the application made none, one on the null
  // backend, so sources behave the same in tests that never set up audio.
  static AudioSystem& Get();

  AudioBackend& Backend() { return *backend_; }

  void PostUpdate(float dt) override;
  void Render() override;

 private:
  std::unique_ptr<AudioBackend> backend_;
  bool paused_ = false;
};

}  // namespace engine
