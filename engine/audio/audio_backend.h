// Where voices actually sound. The application picks one backend at start-up:
// a real OpenAL device; OpenAL's loopback device, mixed on game time into a
// WAV file (headless runs that record their sound, and the sound tests);
// OpenAL's wave writer, mixing into a WAV file on the wall clock (a window's
// run that records its sound); or the null backend for headless runs and
// tests, which keeps the same timing of voices on game time so game logic
// behaves the same without a sound card.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"

namespace engine {

// A playing clip. Ids of finished or stolen voices read as not playing.
using VoiceId = uint64_t;
constexpr VoiceId kNoVoice = 0;

struct VoiceSettings {
  float volume = 1;  // gain, clamped to [0, 1]
  float pitch = 1;   // speed and pitch factor, clamped to [0, 4]
  bool loop = false;
  // Placed voices are panned by where they are relative to the listener, in
  // the listener's own space (x right, y up, z ahead; any length: only the
  // direction pans, the distance never changes the level). Others sound
  // straight ahead. Only mono clips pan; a stereo clip keeps its channels.
  bool placed = false;
  Vec3 position{};
};

class AudioBackend {
 public:
  AudioBackend();
  virtual ~AudioBackend() = default;
  AudioBackend(const AudioBackend&) = delete;
  AudioBackend& operator=(const AudioBackend&) = delete;

  // "null", "openal", "openal-loopback" or "openal-wave".
  virtual const char* Name() const = 0;
  // Starts `clip` from its beginning on a free voice; kNoVoice for an empty
  // clip or when the device refuses.
  virtual VoiceId Play(const ClipPtr& clip, const VoiceSettings& settings) = 0;
  virtual void Stop(VoiceId voice) = 0;
  // Changes volume, pitch and looping of a voice that is playing.
  virtual void Configure(VoiceId voice, const VoiceSettings& settings) = 0;
  virtual bool IsPlaying(VoiceId voice) = 0;
  // The master volume, applied to every voice.
  virtual void SetListenerGain(float gain) = 0;
  // Holds every voice while the application is paused and resumes them after.
  virtual void SetPaused(bool paused) = 0;
  // Once a frame: frees the voices that have finished and tops up what long
  // clips stream from (OpenAL plays them from a ring of small buffers).
  virtual void Update() = 0;
  // Once a frame, last: the loopback device mixes the sound of the time its
  // clock moved on since the last call. Other backends mix on their own.
  virtual void Render() {}
  virtual size_t PlayingVoices() = 0;

  // Tells apart backends that lived at different times, so that a voice id
  // kept across a change of backend is never taken for a new voice.
  uint64_t Serial() const { return serial_; }

  // The backends. `clock` gives the seconds that voices advance by; the
  // default is the game clock of the current runtime.
  static std::unique_ptr<AudioBackend> CreateNull(std::function<double()> clock = {});
  // The system's default sound device; the null backend, with one log line,
  // when none can be opened.
  static std::unique_ptr<AudioBackend> OpenDevice();
  // OpenAL Soft's loopback device: nothing is mixed until Render, which
  // mixes exactly the time `clock` moved on (the game clock of the current
  // runtime by default: 735 frames for a frame of 1/60 s) and appends it to
  // `path`, 44.1 kHz stereo float, complete once the backend is destroyed.
  // Any number may open in a process, one after another. When the device or
  // the file cannot be opened, it logs one line and returns the null
  // backend. Throws std::invalid_argument for an empty path.
  static std::unique_ptr<AudioBackend> OpenLoopback(const std::string& path,
                                                    std::function<double()> clock = {});
  // OpenAL Soft's wave writer: the mix is written to `path` in real time,
  // 44.1 kHz stereo float, complete once the backend is destroyed. OpenAL
  // reads its configuration once per process, so this must come before any
  // other OpenAL use; otherwise (or when the file cannot be written) it logs
  // one line and returns the null backend. Throws std::invalid_argument for an
  // empty path or one with characters OpenAL's config cannot hold ('$', a
  // line break).
  static std::unique_ptr<AudioBackend> OpenWaveFile(const std::string& path);

 protected:
  static float ClampVolume(float v);
  static float ClampPitch(float p);
  // The seconds of the current runtime's game clock; 0 with none.
  static double GameClock();

 private:
  uint64_t serial_;
};

}  // namespace engine
