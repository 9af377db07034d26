// An audio source on an object: one clip that plays from its start, loops or
// not, at the source's volume and pitch, and any number of one-shots laid over
// it. Volume and pitch changes reach the sounds under way each frame; a clip
// set while playing takes over at the next Play. Disabling or destroying the
// object stops everything the source plays.
#pragma once

#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  ClipPtr clip;
  bool loop = false;
  float pitch = 1;   // 1 is the clip's own speed; the voice is held at 0
  float volume = 1;  // 0 to 1
  // A spatial source is heard from where its sounds happen, relative to the
  // listener; others (music, the interface) sound straight ahead. Each sound
  // stays where `soundsfrom` (when set, else the source's own object) was
  // when it started.
  bool spatial = false;
  ObjectRef soundsfrom;

  // Starts `clip` from its beginning, cutting off what the source played.
  void Play();
  // Stops the clip and the one-shots.
  void Stop();
  // Plays `oneShot` once at volume * volumeScale without touching the clip;
  // later one-shots do not cut off earlier ones.
  void PlayOneShot(const ClipPtr& oneShot, float volumeScale = 1);
  // Whether the clip started by Play is still sounding (one-shots don't count).
  bool IsPlaying() const;

  const char* ClassName() const override { return "AudioSource"; }
  void Describe(FieldWriter& w) const override;
  void OnEnable() override;
  void OnDisable() override;

  // For the audio system: pushes volume, pitch and looping to the voices and
  // forgets one-shots that have ended.
  void Sync();
  // The sources whose objects are active, in the order they were enabled.
  static const std::vector<AudioSource*>& Live();

 private:
  struct Voice {
    uint64_t backend = 0;  // serial of the backend the voice lives on
    VoiceId id = kNoVoice;
    float volumeScale = 1;
    Vec3 at{};  // where it sounds from, in the world (spatial sources)
  };
  bool Sounding(const Voice& v) const;
  void StopVoice(Voice& v);
  bool CanPlay(const char* what) const;
  VoiceSettings Settings(const Voice& v, bool looping) const;
  Vec3 SoundPlace() const;

  Voice main_;
  std::vector<Voice> oneShots_;
};

}  // namespace engine
