// The OpenAL backend, private to engine/audio: the AL headers stay out of
// everything game code includes.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/audio/clip_stream.h"
#include "engine/audio/loopback_mix.h"
#include "engine/audio/voice_slots.h"
#include "openal_extras.h"

namespace engine {

class OpenALBackend final : public AudioBackend {
 public:
  // Takes over an open device and its current context, and on the loopback
  // device what mixes it.
  OpenALBackend(ALCdevice* device, ALCcontext* context, const char* name,
                std::unique_ptr<LoopbackMix> loopback = nullptr);
  ~OpenALBackend() override;

  const char* Name() const override { return name_; }
  VoiceId Play(const ClipPtr& clip, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  void Configure(VoiceId voice, const VoiceSettings& settings) override;
  bool IsPlaying(VoiceId voice) override;
  void SetListenerGain(float gain) override;
  void SetPaused(bool paused) override;
  void Update() override;
  void Render() override;
  size_t PlayingVoices() override;

  // Voices beyond this steal the oldest one.
  static constexpr size_t kMaxVoices = 32;
  // OpenAL Soft pans a mono voice into two speakers at 0.58 of its level
  // each when it is straight ahead, and more into the nearer one as it moves
  // aside (0.86 at 26 degrees, 0.91 at 37, measured through the wave writer):
  // about 0.58 + 0.42 x sqrt(sin(angle off the middle)). Mono voices are
  // raised by the inverse of their nearer speaker's share, so a clip peaks in
  // the mix at the level it was made at wherever it is placed (an effect
  // made to peak at -6 dBFS peaks there, and never louder off to one side).
  static float MonoMakeUp(const VoiceSettings& settings);
  static constexpr float kMaxMonoMakeUp = 1.0f / 0.58f;

  // Clips longer than this stream through a ring of buffers (ClipStream);
  // shorter ones, the effects played again and again, are uploaded whole
  // once and shared by every voice that plays them. A clip never streams
  // when it is shorter than the ring itself, unless it is generated: a
  // generated clip always streams, from a generator of the voice's own.
  static constexpr double kStreamLongerThanSeconds = 5;
  // Changes that length for the clips played from now on.
  void StreamClipsLongerThan(double seconds) { streamLongerThan_ = seconds; }

  // What OpenAL holds for the game's sounds now.
  struct BufferUsage {
    size_t wholeClips = 0;  // clips uploaded whole, kept for reuse
    size_t streams = 0;     // voices streaming
    size_t bytes = 0;       // sample data of both
  };
  BufferUsage Usage() const;

 private:
  struct Voice {
    ALuint source = 0;
    ClipPtr clip;
    uint64_t startOrder = 0;
    bool heldByPause = false;
    // A long clip streams; `ranDry` once its source has run dry (logged).
    std::unique_ptr<ClipStream> stream;
    bool ranDry = false;
    bool mono = false;
  };
  using Slot = VoiceSlots<Voice>::Slot;
  struct CachedBuffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
    size_t bytes = 0;
  };

  bool Streams(const AudioClip& clip) const;
  ALuint BufferFor(const ClipPtr& clip);
  // Puts the clip on the slot's source and plays it; false when OpenAL refused.
  bool Start(Slot& s, const ClipPtr& clip, const VoiceSettings& settings);
  void DropExpiredBuffers();
  Slot* TakeSlot();
  // True while the source sounds (or is held by an application pause); frees
  // the slot of a voice that has ended.
  bool Alive(Slot& s);
  void Free(Slot& s);
  void Apply(Voice& voice, const VoiceSettings& settings);

  ALCdevice* device_;
  ALCcontext* context_;
  const char* name_;
  std::unique_ptr<LoopbackMix> loopback_;
  bool floatFormats_;
  bool paused_ = false;
  double streamLongerThan_ = kStreamLongerThanSeconds;
  uint64_t nextOrder_ = 1;
  VoiceSlots<Voice> slots_;
  std::map<const AudioClip*, CachedBuffer> buffers_;
};

}  // namespace engine
