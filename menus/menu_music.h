// The menus' own music: the menu scene's loop, started when the scene starts
// and looping until it goes. The sound toggle mutes it with everything else
// (it sets the application's master volume).
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {
class AudioSource;
}

class MenuMusic : public engine::Behaviour {
 public:
  SK_CLASS(MenuMusic)

  // Set in the scene.
  engine::Ref<engine::AudioSource> source;
  engine::ClipPtr music;

  void Start() override;
};
