#include "engine/audio/openal_backend.h"

#include <AL/alext.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "engine/core/log.h"

namespace engine {

OpenALBackend::OpenALBackend(ALCdevice* device, ALCcontext* context, const char* name)
    : device_(device), context_(context), name_(name) {
  floatFormats_ = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
  alDistanceModel(AL_NONE);  // the game's sounds are not placed in space
}

OpenALBackend::~OpenALBackend() {
  for (auto& s : slots_.All()) {
    if (s.voice.source == 0) continue;
    alSourceStop(s.voice.source);
    alSourcei(s.voice.source, AL_BUFFER, 0);
    alDeleteSources(1, &s.voice.source);
  }
  for (auto& [key, cached] : buffers_) alDeleteBuffers(1, &cached.buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

bool OpenALBackend::Check(const std::string& what) {
  ALenum err = alGetError();
  if (err == AL_NO_ERROR) return true;
  char code[16];
  std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(err));
  Log::Write("audio: OpenAL error " + std::string(code) + " while " + what);
  return false;
}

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
  if (!Check("creating a buffer for clip '" + clip->Name() + "'")) return 0;
  bool stereo = clip->Channels() == 2;
  if (clip->SampleFormat() == AudioClip::Format::Int16) {
    const auto& s = clip->Int16Samples();
    alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, s.data(),
                 static_cast<ALsizei>(s.size() * sizeof(int16_t)), clip->SampleRate());
  } else if (floatFormats_) {
    const auto& s = clip->FloatSamples();
    alBufferData(buffer, stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, s.data(),
                 static_cast<ALsizei>(s.size() * sizeof(float)), clip->SampleRate());
  } else {
    const auto& f = clip->FloatSamples();
    std::vector<int16_t> s(f.size());
    for (size_t i = 0; i < f.size(); ++i) {
      float v = f[i] < -1.0f ? -1.0f : (f[i] > 1.0f ? 1.0f : f[i]);
      s[i] = static_cast<int16_t>(v * 32767.0f);
    }
    alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, s.data(),
                 static_cast<ALsizei>(s.size() * sizeof(int16_t)), clip->SampleRate());
  }
  if (!Check("loading clip '" + clip->Name() + "'")) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  buffers_[clip.get()] = CachedBuffer{clip, buffer};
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
  for (auto& s : all)
    if (!s.busy || !Alive(s)) return &s;
  if (all.size() < kMaxVoices) {
    Slot s;
    alGenSources(1, &s.voice.source);
    if (!Check("creating a source")) return nullptr;
    alSourcei(s.voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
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

void OpenALBackend::Apply(ALuint source, const VoiceSettings& settings) {
  alSourcef(source, AL_GAIN, ClampVolume(settings.volume));
  alSourcef(source, AL_PITCH, ClampPitch(settings.pitch));
  alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
}

bool OpenALBackend::Start(Slot& s, const ClipPtr& clip, const VoiceSettings& settings) {
  ALuint buffer = BufferFor(clip);
  if (buffer == 0) return false;
  ALuint source = s.voice.source;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  Apply(source, settings);
  alSourcePlay(source);
  if (paused_) alSourcePause(source);
  if (!Check("playing clip '" + clip->Name() + "'")) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    return false;
  }
  s.voice.heldByPause = paused_;
  return true;
}

VoiceId OpenALBackend::Play(const ClipPtr& clip, const VoiceSettings& settings) {
  if (!clip || clip->FrameCount() == 0) return kNoVoice;
  const bool ready = clip->Ready();
  if (!ready) clip->Prepare();  // made meanwhile on a thread of its own
  Slot* s = TakeSlot();
  if (!s) return kNoVoice;
  if (ready && !Start(*s, clip, settings)) return kNoVoice;
  s->busy = true;
  s->voice.clip = clip;
  s->voice.startOrder = nextOrder_++;
  s->voice.waiting = !ready;
  s->voice.settings = settings;
  return slots_.IdOf(static_cast<size_t>(s - slots_.All().data()));
}

void OpenALBackend::StartWaiting() {
  for (auto& s : slots_.All()) {
    if (!s.busy || !s.voice.waiting || !s.voice.clip->Ready()) continue;
    ClipPtr clip = s.voice.clip;
    s.voice.waiting = false;
    bool started = false;
    try {
      started = Start(s, clip, s.voice.settings);
    } catch (const std::exception& e) {
      Log::Write("audio: clip '" + clip->Name() + "' could not be made: " + e.what());
    }
    if (!started) Free(s);
  }
}

void OpenALBackend::Free(Slot& s) {
  alSourceStop(s.voice.source);
  alSourcei(s.voice.source, AL_BUFFER, 0);
  s.voice.clip.reset();
  s.voice.heldByPause = false;
  s.voice.waiting = false;
  slots_.Release(s);
}

bool OpenALBackend::Alive(Slot& s) {
  if (!s.busy) return false;
  if (s.voice.waiting) return true;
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
  s->voice.settings = settings;
  if (!s->voice.waiting) Apply(s->voice.source, settings);
}

bool OpenALBackend::IsPlaying(VoiceId id) {
  Slot* s = slots_.Find(id);
  return s && Alive(*s);
}

void OpenALBackend::SetListenerGain(float gain) { alListenerf(AL_GAIN, ClampVolume(gain)); }

void OpenALBackend::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  for (auto& s : slots_.All()) {
    if (!Alive(s) || s.voice.waiting) continue;  // a waiting voice starts held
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
  StartWaiting();
  for (auto& s : slots_.All()) Alive(s);
  DropExpiredBuffers();
  Check("updating voices");
}

size_t OpenALBackend::PlayingVoices() {
  size_t n = 0;
  for (auto& s : slots_.All())
    if (Alive(s)) ++n;
  return n;
}

}  // namespace engine
