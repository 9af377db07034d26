// The overlay that opens when every piece of a level is down: the level's
// stars pop in with a burst and a chime each, the coins the level paid are
// shown, the panels slide and pop in, and the buttons lead on (next
// level, replay, home, share, the sibling game's store page). With 40 stars
// in a theme whose following theme is still locked, the next-level button
// opens a popup that claims that theme instead.
//
// The level manager opens the screen by enabling its object, 4 s after the
// last hit, once it has stored the level's stars and paid its coins. The
// screen's own canvas (`mcam`, what draws it) is shown only while the
// screen is open.
#pragma once

#include <array>
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/core/scheduler.h"

namespace engine {
class Text;
class AudioSource;
}  // namespace engine

class LevelComplete : public engine::Behaviour {
 public:
  SK_CLASS(LevelComplete)

  static constexpr int kCoinsPerPiece = 10;
  static constexpr int kCoinsPerStar = 50;
  static constexpr int kBurstParticles = 30;
  // What a completion pays: the level's pieces and its stored stars.
  static constexpr int32_t Award(int32_t hits, int32_t stars) {
    return hits * kCoinsPerPiece + stars * kCoinsPerStar;
  }

  // Set in the scene, in declaration order.
  engine::ObjectRef star1, star2, star3;  // left to right
  engine::ObjectRef mcam;
  engine::Prefab staremitfx;  // an object with a particle emitter, copied per star
  engine::Ref<engine::Text> totalcoins;
  engine::Ref<engine::Text> lvlcoins;
  engine::Ref<engine::Text> bonuscoins;
  std::array<engine::ObjectRef, 8> anims;  // 0 and 1 slide in, 2 to 7 pop in
  engine::Ref<engine::AudioSource> fxsrc;
  engine::ClipPtr starclip;
  engine::ObjectRef theme2unlock;  // offers theme 1, the player's second
  engine::ObjectRef theme3unlock;  // offers theme 2
  // The chimes of the second and third star, each a step above the one
  // before; starclip is the first star's.
  std::array<engine::ClipPtr, 2> starclimb;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  engine::Routine EmitFx(engine::Vec3 pos, float delay);
  void OnNextClick();
  void ClaimTheme(int32_t id);
  void OnReplayClick();
  void OnHomeClick();
  void OnShareClick();
  void OnMoreGamesClick();

  void Describe(engine::FieldWriter& w) const override;

 private:
  void ShowCoins(int stars);
  void AnimatePanels();

  int chimes_ = 0;  // stars chimed since the screen opened
};
