/*
 * Connects a source to voices on the current backend. Play and PlayOneShot start a voice and keep
 * a small record of it: backend serial, id, volume scale and starting place. Sync, called from the
 * audio system's PostUpdate for enabled sources, builds fresh settings from the public fields,
 * pushes them to sounding voices and drops the records of ended ones. Stop and OnDisable end
 * whatever is left.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

namespace {
std::vector<AudioSource*>& LiveList() {
  static std::vector<AudioSource*> live;
  return live;
}
}  // namespace

const std::vector<AudioSource*>& AudioSource::Live() { return LiveList(); }

void AudioSource::OnEnable() { LiveList().push_back(this); }

void AudioSource::OnDisable() {
  // Off the live list the source gets no more Sync calls from the audio system, so its voices end
  // here.
  Stop();
  auto& live = LiveList();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

bool AudioSource::CanPlay(const char* what) const {
  if (IsActiveAndEnabled()) return true;
  Log::Write(std::string("audio: ") + what + " on the disabled audio source of '" +
             (GetObject() ? GetObject()->Path() : std::string("?")) + "' is ignored");
  return false;
}

bool AudioSource::Sounding(const Voice& v) const {
  AudioBackend& b = AudioSystem::Get().Backend();
  // An id means something on its own backend alone: after a switch the same number could name
  // another voice, so the serial must match before the id is used.
  return v.id != kNoVoice && v.backend == b.Serial() && b.IsPlaying(v.id);
}

void AudioSource::StopVoice(Voice& v) {
  AudioBackend& b = AudioSystem::Get().Backend();
  if (v.id != kNoVoice && v.backend == b.Serial()) b.Stop(v.id);
  v = Voice{};
}

Vec3 AudioSource::SoundPlace() const {
  if (Object* o = soundsfrom.Get()) return o->GetTransform().Position();
  return GetTransform().Position();
}

VoiceSettings AudioSource::Settings(const Voice& v, bool looping) const {
  VoiceSettings s{volume * v.volumeScale, pitch, looping};
  if (spatial) {
    s.placed = true;
    // v.at is fixed when the sound starts but converted anew on each call, so a sound under way
    // pans as the listener moves or turns.
    s.position = AudioListener::ToListener(v.at);
  }
  return s;
}

void AudioSource::Play() {
  // Comes before the checks, so a Play that is refused or has no clip still silences the earlier
  // sound.
  StopVoice(main_);
  if (!CanPlay("Play")) return;
  if (!clip) {
    Log::Write("audio: the audio source of '" + GetObject()->Path() + "' has no clip to play");
    return;
  }
  AudioBackend& b = AudioSystem::Get().Backend();
  Voice v{b.Serial(), kNoVoice, 1, SoundPlace()};
  v.id = b.Play(clip, Settings(v, loop));
  main_ = v;
}

void AudioSource::Stop() {
  StopVoice(main_);
  for (Voice& v : oneShots_) StopVoice(v);
  oneShots_.clear();
}

void AudioSource::PlayOneShot(const ClipPtr& oneShot, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  if (!oneShot) {
    Log::Write("audio: PlayOneShot on the audio source of '" + GetObject()->Path() +
               "' was given no clip");
    return;
  }
  AudioBackend& b = AudioSystem::Get().Backend();
  Sync();  // drops ended one-shots so the list stays short
  Voice v{b.Serial(), kNoVoice, volumeScale, SoundPlace()};
  v.id = b.Play(oneShot, Settings(v, false));
  if (v.id != kNoVoice) oneShots_.push_back(v);
}

bool AudioSource::IsPlaying() const {
  if (!Sounding(main_)) return false;
  // Bring the voice up to date first, so a pitch set since the last frame
  // counts from now on.
  AudioSystem::Get().Backend().Configure(main_.id, Settings(main_, loop));
  // Asked again because Configure may find that the voice has just ended.
  return Sounding(main_);
}

void AudioSource::Sync() {
  AudioBackend& b = AudioSystem::Get().Backend();
  if (Sounding(main_)) {
    b.Configure(main_.id, Settings(main_, loop));
  } else {
    main_ = Voice{};
  }
  auto ended = [&](const Voice& v) { return !Sounding(v); };
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), ended), oneShots_.end());
  for (const Voice& v : oneShots_) b.Configure(v.id, Settings(v, false));
}

void AudioSource::Describe(FieldWriter& w) const {
  w.Field("clip", clip ? clip->Name() : std::string());
  w.Field("loop", loop);
  w.Field("pitch", pitch);
  w.Field("volume", volume);
  w.Field("spatial", spatial);
  w.Field("isPlaying", IsPlaying());
}

}  // namespace engine
