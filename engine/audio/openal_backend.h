// The OpenAL backend, private to engine/audio: the AL headers stay out of
// everything game code includes.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include <map>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/audio/voice_slots.h"

namespace engine {

class OpenALBackend final : public AudioBackend {
 public:
  // Takes over an open device and its current context.
  OpenALBackend(ALCdevice* device, ALCcontext* context, const char* name);
  ~OpenALBackend() override;

  const char* Name() const override { return name_; }
  VoiceId Play(const ClipPtr& clip, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  void Configure(VoiceId voice, const VoiceSettings& settings) override;
  bool IsPlaying(VoiceId voice) override;
  void SetListenerGain(float gain) override;
  void SetPaused(bool paused) override;
  void Update() override;
  size_t PlayingVoices() override;

  // Voices beyond this steal the oldest one.
  static constexpr size_t kMaxVoices = 32;

 private:
  struct Voice {
    ALuint source = 0;
    ClipPtr clip;
    uint64_t startOrder = 0;
    bool heldByPause = false;
    // A deferred clip whose samples are still being made: the voice counts as
    // playing and is heard from the clip's start once they are there.
    bool waiting = false;
    VoiceSettings settings;  // of a waiting voice, for when it starts
  };
  using Slot = VoiceSlots<Voice>::Slot;
  struct CachedBuffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
  };

  ALuint BufferFor(const ClipPtr& clip);
  // Puts the clip on the slot's source and plays it; false when OpenAL refused.
  bool Start(Slot& s, const ClipPtr& clip, const VoiceSettings& settings);
  void StartWaiting();
  void DropExpiredBuffers();
  Slot* TakeSlot();
  // True while the source sounds (or is held by an application pause); frees
  // the slot of a voice that has ended.
  bool Alive(Slot& s);
  void Free(Slot& s);
  void Apply(ALuint source, const VoiceSettings& settings);
  bool Check(const std::string& what);

  ALCdevice* device_;
  ALCcontext* context_;
  const char* name_;
  bool floatFormats_;
  bool paused_ = false;
  uint64_t nextOrder_ = 1;
  VoiceSlots<Voice> slots_;
  std::map<const AudioClip*, CachedBuffer> buffers_;
};

}  // namespace engine
