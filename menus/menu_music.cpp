#include "menus/menu_music.h"

#include "engine/audio/audio_source.h"

using namespace engine;

void MenuMusic::Start() {
  AudioSource* src = source.Get();
  if (!src || !music) return;
  src->clip = music;
  src->loop = true;
  src->Play();
}
