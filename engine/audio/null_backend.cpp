// The null backend: no sound, but voices start, run and end on the clock as a
// device would play them, so IsPlaying answers the same with or without sound.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/audio_backend.h"
#include "engine/audio/voice_slots.h"

namespace engine {

namespace {

struct NullVoice {
  ClipPtr clip;
  VoiceSettings settings;
  double position = 0;  // seconds into the clip
  double lastTime = 0;  // clock reading at the last advance
};

class NullBackend final : public AudioBackend {
 public:
  explicit NullBackend(std::function<double()> clock)
      : clock_(clock ? std::move(clock) : std::function<double()>(GameClock)) {}

  const char* Name() const override { return "null"; }

  VoiceId Play(const ClipPtr& clip, const VoiceSettings& settings) override {
    if (!clip || clip->FrameCount() == 0) return kNoVoice;
    auto& all = slots_.All();
    size_t index = 0;
    while (index < all.size() && all[index].busy) ++index;
    if (index == all.size()) all.emplace_back();
    auto& slot = all[index];
    slot.busy = true;
    slot.voice = NullVoice{clip, Clamped(settings), 0, clock_()};
    return slots_.IdOf(index);
  }

  void Stop(VoiceId id) override {
    if (auto* s = slots_.Find(id)) Free(*s);
  }

  void Configure(VoiceId id, const VoiceSettings& settings) override {
    auto* s = slots_.Find(id);
    if (!s || !Advance(*s)) return;
    s->voice.settings = Clamped(settings);
  }

  bool IsPlaying(VoiceId id) override {
    auto* s = slots_.Find(id);
    return s && Advance(*s);
  }

  void SetListenerGain(float) override {}
  // The game clock stands still while the application is paused, and so do
  // voices: nothing to do.
  void SetPaused(bool) override {}

  void Update() override {
    for (auto& s : slots_.All())
      if (s.busy) Advance(s);
  }

  size_t PlayingVoices() override {
    size_t n = 0;
    for (auto& s : slots_.All())
      if (s.busy && Advance(s)) ++n;
    return n;
  }

 private:
  using Slot = VoiceSlots<NullVoice>::Slot;

  static VoiceSettings Clamped(VoiceSettings s) {
    s.volume = ClampVolume(s.volume);
    s.pitch = ClampPitch(s.pitch);
    return s;
  }

  // Moves the voice on to the clock's time at the pitch it had meanwhile;
  // false (and the slot freed) once a voice that does not loop has ended.
  bool Advance(Slot& s) {
    NullVoice& v = s.voice;
    double now = clock_();
    double length = v.clip->Length();
    v.position += std::max(0.0, now - v.lastTime) * v.settings.pitch;
    v.lastTime = now;
    if (v.position < length) return true;
    if (v.settings.loop) {
      v.position = std::fmod(v.position, length);
      return true;
    }
    Free(s);
    return false;
  }

  void Free(Slot& s) {
    s.voice.clip.reset();
    slots_.Release(s);
  }

  std::function<double()> clock_;
  VoiceSlots<NullVoice> slots_;
};

}  // namespace

std::unique_ptr<AudioBackend> AudioBackend::CreateNull(std::function<double()> clock) {
  return std::make_unique<NullBackend>(std::move(clock));
}

}  // namespace engine
