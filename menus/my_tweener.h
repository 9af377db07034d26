// A list of tweens described as data, all started each time the object is
// enabled (a page shown, say), so entrance animations are put together in
// the scene rather than in code. Steps that must follow one another get
// increasing delays.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

enum class TweenType : int32_t { MoveTo = 0, MoveFrom = 1, ScaleTo = 2, ScaleFrom = 3 };

// One step of the list.
struct AnimObject {
  TweenType tweentype = TweenType::MoveTo;
  float runtime = engine::kDefaultTweenTime;  // seconds
  float delaytime = 0;                        // seconds before it moves
  engine::Ease easemethod = engine::kDefaultEase;
  engine::LoopMode loopmethod = engine::LoopMode::None;
  engine::Vec3 targetvalue{};  // a position for the moves, a scale for the scales
  engine::ObjectRef CurrentObject{};
  bool islocal = false;
};

class MyTweener : public engine::Behaviour {
 public:
  SK_CLASS(MyTweener)

  std::vector<AnimObject> animate;

  void OnEnable() override;
  // Starts every step at once, in list order; from-steps jump to their start
  // value now, to-steps wait out their delay.
  void StartAnimate();

  void Describe(engine::FieldWriter& w) const override;
};
