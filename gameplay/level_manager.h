// The controller of the gameplay scene: builds the chosen level of the chosen
// theme, hands the sling its balls, keeps the in-game labels, counts hits,
// decides when the level is complete or failed and opens the end screens.
#pragma once

#include <cstdint>
#include <vector>

#include "data/level_choice.h"
#include "data/level_manager_data.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/render/mesh.h"

namespace engine {
class MeshRenderer;
class Text;
class ParticleEmitter;
class AudioSource;
}  // namespace engine

class LevelManager : public engine::Behaviour, public LevelManagerData {
 public:
  SK_CLASS(LevelManager)

  // Set in the scene, in declaration order.
  std::vector<engine::MaterialPtr> slingboxmat;
  std::vector<engine::Prefab> environments;
  engine::Ref<engine::MeshRenderer> slingbox;
  std::vector<engine::Prefab> themeid_0;
  std::vector<engine::Prefab> themeid_1;
  std::vector<engine::Prefab> themeid_2;
  engine::Ref<engine::Text> ballleft;
  engine::Ref<engine::Text> levelno;
  engine::ClipPtr slingsnd;
  engine::ClipPtr blast1snd;
  engine::ClipPtr bg1;
  engine::ClipPtr bg2;
  engine::ObjectRef paperblastfx;
  engine::Ref<engine::ParticleEmitter> coinemitfx;
  engine::Ref<engine::AudioSource> asrc;
  engine::Ref<engine::AudioSource> asrc_ingame;
  engine::ObjectRef ingamestrip;
  engine::ObjectRef levelcomplete;
  engine::ObjectRef levelfail;
  bool loadtemplate = true;
  // Kept by the code.
  engine::ObjectRef loadedlevel;
  engine::ObjectRef loadedenvironment;
  int32_t hitcount = 0;
  int32_t hitsdone = 0;
  bool lvlcomplete = false;
  float checktimer = 0;
  bool checkon = false;

  void Start() override;
  void Update() override;

  void LoadLevel();
  void UpdateBallCount();
  int32_t BottleHits() const { return hitcount; }
  void OnTargetHit();
  static void BottleHitted();
  // Shows or hides the live level's in-game strip, which the end screens
  // cover; nothing when no level is live.
  static void ShowStrip(bool shown);
  void ExtractAnimHitPiece(engine::Object* pice);
  void EmitCoinsFx(engine::Vec3 pos);
  void BallReleased();
  void PlaySling();
  void PlayBlast();
  void OnHomeClick();
  void Reset() { LoadLevel(); }
  void ShowBlastFx();
  void ShowComplete();
  void CheckForBalls();
  void ShowFail();

  void Describe(engine::FieldWriter& w) const override;

  // The level the last build built: what is in play, whatever was handed
  // over since (the level watcher watches its file).
  const LevelChoice& Built() const { return built_; }
  // The level templates of a theme (themeid_0 to themeid_2); nullptr for a
  // number that is no theme.
  std::vector<engine::Prefab>* ThemeTemplates(int32_t theme);
  const std::vector<engine::Prefab>* ThemeTemplates(int32_t theme) const;

 private:
  LevelChoice built_{-1, -1};
};
