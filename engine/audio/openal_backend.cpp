/*
 * Plays clips on OpenAL sources, one to a slot, with kMaxVoices slots at most. Play takes a slot,
 * puts either a shared whole-clip buffer or a ClipStream of the voice's own on its source, applies
 * the settings and starts it. The end of a sound is found by asking: Alive refills the stream,
 * reads the source's state and frees the slot of an ended voice, so Update has to run often enough
 * to keep the rings filled. A busy slot holds its clip, which keeps the cached buffer from
 * expiring under a playing source.
 */
#include "engine/audio/openal_backend.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/audio/openal_pcm.h"
#include "engine/core/log.h"
#include "openal_extras.h"

namespace engine {

OpenALBackend::OpenALBackend(ALCdevice* device, ALCcontext* context, const char* name,
                             std::unique_ptr<LoopbackMix> loopback)
    : device_(device), context_(context), name_(name), loopback_(std::move(loopback)) {
  floatFormats_ = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
  // Sounds are panned by their direction from the listener, never made
  // quieter by distance: every source is relative to the listener.
  alDistanceModel(AL_NONE);
}

// The order matters: a stream takes its queue off the source while that source still exists, and
// the sources go before the cached buffers, since OpenAL refuses to delete a buffer still attached
// to one.
OpenALBackend::~OpenALBackend() {
  for (auto& s : slots_.All()) {
    if (s.voice.source == 0) continue;
    s.voice.stream.reset();
    alSourceStop(s.voice.source);
    alSourcei(s.voice.source, AL_BUFFER, 0);
    alDeleteSources(1, &s.voice.source);
  }
  for (auto& [key, cached] : buffers_) alDeleteBuffers(1, &cached.buffer);
  if (loopback_) loopback_->Finish();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

bool OpenALBackend::Streams(const AudioClip& clip) const {
  if (clip.IsGenerated()) return true;  // it holds no samples to upload whole
  // At 44.1 kHz the default 5 s is 220500 frames against 32768 in the ring, so the seconds decide;
  // with a setting of 0 the ring's length does. A clip of exactly the limit is uploaded whole.
  double longest = std::max(streamLongerThan_ * clip.SampleRate(),
                            static_cast<double>(ClipStream::RingFrames(clip.SampleRate())));
  return static_cast<double>(clip.FrameCount()) > longest;
}

// The cache is keyed by the clip's address but checked through its weak_ptr, so a new clip at a
// reused address does not get the old sound. Returns 0 when OpenAL refuses; nothing is cached
// then, so the next play tries again.
ALuint OpenALBackend::BufferFor(const ClipPtr& clip) {
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) {
    if (it->second.clip.lock() == clip) return it->second.buffer;
    // A clip that died left its address to this one: its buffer is unused.
    alDeleteBuffers(1, &it->second.buffer);
    buffers_.erase(it);
  }
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (!CheckAl("creating a buffer for clip '" + clip->Name() + "'")) return 0;
  std::vector<int16_t> converted;
  try {
    UploadFrames(buffer, *clip, 0, clip->FrameCount(), floatFormats_, converted);
  } catch (...) {
    alDeleteBuffers(1, &buffer);
    throw;
  }
  if (!CheckAl("loading clip '" + clip->Name() + "'")) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  size_t bytes = clip->FrameCount() * UploadedFrameBytes(*clip, floatFormats_);
  buffers_[clip.get()] = CachedBuffer{clip, buffer, bytes};
  return buffer;
}

void OpenALBackend::DropExpiredBuffers() {
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.buffer);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

OpenALBackend::Slot* OpenALBackend::TakeSlot() {
  auto& all = slots_.All();
  // Alive frees a voice found to have ended, so its slot is reused before a new source is made.
  // The slot comes back not busy; Play marks it once the clip has started.
  for (auto& s : all)
    if (!s.busy || !Alive(s)) return &s;
  if (all.size() < kMaxVoices) {
    Slot s;
    alGenSources(1, &s.voice.source);
    if (!CheckAl("creating a source")) return nullptr;
    alSourcei(s.voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
    // Gains above 1 are how the make-up of mono voices is applied, where
    // the library allows them.
    alSourcef(s.voice.source, AL_MAX_GAIN, std::min(kMaxMonoMakeUp, openal_extras::kGainCeiling));
    all.push_back(std::move(s));
    return &all.back();
  }
  // Every voice is busy: the oldest one gives way.
  Slot* oldest = &all.front();
  for (auto& s : all)
    if (s.voice.startOrder < oldest->voice.startOrder) oldest = &s;
  Free(*oldest);
  return oldest;
}

// Only the sideways share of the direction counts, so ahead and behind are alike. Position (3, 0,
// 4) has length 5 and aside 0.6, giving 1 / (0.58 + 0.42 x 0.775), about 1.10; straight ahead
// gives 1.72, fully aside 1. An unplaced voice, or one at the listener, counts as straight ahead,
// which also avoids dividing by zero.
float OpenALBackend::MonoMakeUp(const VoiceSettings& settings) {
  float length = Length(settings.position);
  float aside = settings.placed && length > 1e-6f ? std::fabs(settings.position.x) / length : 0;
  return 1.0f / (0.58f + 0.42f * std::sqrt(aside));
}

void OpenALBackend::Apply(Voice& voice, const VoiceSettings& settings) {
  alSourcef(voice.source, AL_GAIN,
            ClampVolume(settings.volume) * (voice.mono ? MonoMakeUp(settings) : 1));
  alSourcef(voice.source, AL_PITCH, ClampPitch(settings.pitch));
  // OpenAL looks down -Z; our listener space looks down +Z.
  Vec3 p = settings.placed ? settings.position : Vec3{};
  alSource3f(voice.source, AL_POSITION, p.x, p.y, -p.z);
  // A streamed clip loops by wrapping in its ring; OpenAL looping would
  // replay the queue.
  alSourcei(voice.source, AL_LOOPING, settings.loop && !voice.stream ? AL_TRUE : AL_FALSE);
  if (voice.stream) voice.stream->SetLoop(settings.loop);
}

bool OpenALBackend::Start(Slot& s, const ClipPtr& clip, const VoiceSettings& settings) {
  ALuint source = s.voice.source;
  s.voice.mono = clip->Channels() == 1;
  if (Streams(*clip)) {
    auto stream = std::make_unique<ClipStream>(source, clip, floatFormats_);
    if (!stream->Begin(settings.loop)) return false;  // its end takes the queue off again
    s.voice.stream = std::move(stream);
  } else {
    ALuint buffer = BufferFor(clip);
    if (buffer == 0) return false;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  }
  // Comes after the stream is stored, since Apply looks at voice.stream to choose who does the
  // looping.
  Apply(s.voice, settings);
  alSourcePlay(source);
  // Played first and then paused: pausing a source that never played leaves it in its initial
  // state, which Alive would take for an ended voice.
  if (paused_) alSourcePause(source);
  if (!CheckAl("playing clip '" + clip->Name() + "'")) {
    s.voice.stream.reset();
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    return false;
  }
  s.voice.heldByPause = paused_;
  s.voice.ranDry = false;
  return true;
}

VoiceId OpenALBackend::Play(const ClipPtr& clip, const VoiceSettings& settings) {
  if (!clip || clip->FrameCount() == 0) return kNoVoice;
  Slot* s = TakeSlot();
  if (!s) return kNoVoice;
  if (!Start(*s, clip, settings)) return kNoVoice;
  s->busy = true;
  s->voice.clip = clip;
  s->voice.startOrder = nextOrder_++;
  return slots_.IdOf(static_cast<size_t>(s - slots_.All().data()));
}

void OpenALBackend::Free(Slot& s) {
  s.voice.stream.reset();
  alSourceStop(s.voice.source);
  alSourcei(s.voice.source, AL_BUFFER, 0);
  s.voice.clip.reset();
  s.voice.heldByPause = false;
  slots_.Release(s);
}

bool OpenALBackend::Alive(Slot& s) {
  if (!s.busy) return false;
  // The stream is serviced before the state is read: a source that ran dry reads as stopped until
  // Service restarts it, and would be freed below as ended.
  if (ClipStream* stream = s.voice.stream.get()) {
    ClipStream::Flow flow = stream->Service();
    if (flow == ClipStream::Flow::Ended) {
      Free(s);
      return false;
    }
    if (flow == ClipStream::Flow::RanDry && !s.voice.ranDry) {
      s.voice.ranDry = true;
      const int rate = s.voice.clip->SampleRate();
      Log::Write("audio: clip '" + s.voice.clip->Name() +
                 "' ran out of queued sound between two updates (its ring holds " +
                 std::to_string(ClipStream::RingFrames(rate) * 1000 / static_cast<size_t>(rate)) +
                 " ms); restarted it where it was");
    }
  }
  ALint state = AL_STOPPED;
  alGetSourcei(s.voice.source, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING || (state == AL_PAUSED && s.voice.heldByPause)) return true;
  Free(s);
  return false;
}

void OpenALBackend::Stop(VoiceId id) {
  if (Slot* s = slots_.Find(id)) Free(*s);
}

void OpenALBackend::Configure(VoiceId id, const VoiceSettings& settings) {
  Slot* s = slots_.Find(id);
  if (!s || !Alive(*s)) return;
  Apply(s->voice, settings);
}

bool OpenALBackend::IsPlaying(VoiceId id) {
  Slot* s = slots_.Find(id);
  return s && Alive(*s);
}

void OpenALBackend::SetListenerGain(float gain) { alListenerf(AL_GAIN, ClampVolume(gain)); }

void OpenALBackend::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  // Alive has to run before heldByPause is cleared, or a paused source would look ended and be
  // freed on resuming.
  for (auto& s : slots_.All()) {
    if (!Alive(s)) continue;
    if (paused) {
      alSourcePause(s.voice.source);
      s.voice.heldByPause = true;
    } else {
      s.voice.heldByPause = false;
      alSourcePlay(s.voice.source);
    }
  }
}

void OpenALBackend::Update() {
  // Voices first: one that ends here may drop the last hold on its clip, whose buffer can then go
  // in the same call.
  for (auto& s : slots_.All()) Alive(s);
  DropExpiredBuffers();
  CheckAl("updating voices");
}

void OpenALBackend::Render() {
  if (loopback_) loopback_->MixToClock();
}

OpenALBackend::BufferUsage OpenALBackend::Usage() const {
  BufferUsage u;
  for (const auto& [key, cached] : buffers_) {
    ++u.wholeClips;
    u.bytes += cached.bytes;
  }
  for (const auto& s : slots_.All()) {
    if (!s.voice.stream) continue;
    ++u.streams;
    u.bytes += s.voice.stream->Bytes();
  }
  return u;
}

size_t OpenALBackend::PlayingVoices() {
  size_t n = 0;
  for (auto& s : slots_.All())
    if (Alive(s)) ++n;
  return n;
}

}  // namespace engine
