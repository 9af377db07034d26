// The overlay that opens when the balls ran out with pieces still standing.
// It shows the coin balance and first offers three more balls for watching
// a rewarded video; a paid-out video puts the level back in play where it
// stands, the pieces that are down staying down. Declining switches to the
// failed panel (retry, home, the sibling game's store page), whose parts
// slide and pop in. The two panels are never shown together.
//
// The level manager opens the screen by enabling its object. The screen's
// own canvas (`refcam`, what draws it) is shown only while it is open.
#pragma once

#include <array>
#include <cstdint>

#include "data/level_fail_data.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Text;
}

class LevelFail : public engine::Behaviour, public LevelFailData {
 public:
  SK_CLASS(LevelFail)

  static constexpr int kExtraBalls = 3;

  // Set in the scene, in declaration order.
  engine::ObjectRef refcam;
  engine::Ref<engine::Text> totcoins;
  engine::ObjectRef GetBalls;              // the offer: watch a video, or decline
  engine::ObjectRef Fail;                  // retry, home, more games
  std::array<engine::ObjectRef, 5> anims;  // of the failed panel: 0 and 1 slide, 2 to 4 pop

  // While enabled (the screen open), the ads coordinator's payments of
  // extra balls reach OnGetExtraBallsSuccess.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Asks for a rewarded video, then marks the reward as extra balls.
  void OnWatchVideoBallsClick();
  // What a paid-out video of extra balls does.
  void OnGetExtraBallsSuccess();
  void OnNoBallsClick();
  void OnRetryClick();
  void OnHomeClick();
  void OnMGClick();

  void Describe(engine::FieldWriter& w) const override;
};
