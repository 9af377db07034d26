#include "engine/audio/audio_system.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime_host.h"

namespace engine {

namespace {
// Systems alive now, the newest last; it is the current one.
std::vector<AudioSystem*>& Systems() {
  static std::vector<AudioSystem*> systems;
  return systems;
}
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  if (!backend_) throw std::invalid_argument("AudioSystem: no backend given");
  backend_->SetListenerGain(AudioListener::Volume());
  Systems().push_back(this);
}

AudioSystem::~AudioSystem() {
  // A runtime that outlives us must not call into a dead system.
  if (RuntimeHost* rt = RuntimeHost::Current()) rt->RemoveSystem(this);
  auto& all = Systems();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  if (!all.empty()) all.back()->Backend().SetListenerGain(AudioListener::Volume());
}

AudioSystem& AudioSystem::Get() {
  auto& all = Systems();
  if (all.empty()) {
    // Never destroyed: sources may still stop their voices during static
    // destruction at exit.
    static AudioSystem* fallback = new AudioSystem(AudioBackend::CreateNull());
    (void)fallback;
  }
  return *all.back();
}

void AudioSystem::PostUpdate(float) {
  for (AudioSource* s : AudioSource::Live()) s->Sync();
  backend_->Update();
}

void AudioSystem::Render() {
  Runtime* rt = Runtime::Current();
  bool paused = rt && rt->Paused();
  if (paused != paused_) {
    paused_ = paused;
    backend_->SetPaused(paused);
  }
  // Last in the frame, so what the frame started and stopped, down to the
  // destroys at its end, is in the stretch mixed now.
  backend_->Render();
}

}  // namespace engine
