/*
 * Turns each record of `animate` into one engine tween: the timing fields become TweenOptions and
 * `tweentype` picks the call. Nothing waits between steps, so their order on screen comes from the
 * delays alone.
 */
#include "menus/my_tweener.h"

#include "engine/core/fields.h"

using namespace engine;

void MyTweener::OnEnable() { StartAnimate(); }

void MyTweener::StartAnimate() {
  for (const AnimObject& step : animate) {
    TweenOptions options{.time = step.runtime,
                         .delay = step.delaytime,
                         .ease = step.easemethod,
                         .loop = step.loopmethod,
                         .isLocal = step.islocal};
    // Passes x, y and z together, so a step cannot leave an axis out: a scale step meant for x and
    // y still needs its z filled in.
    Axes value = Axes::All(step.targetvalue);
    // A value outside the four types starts no tween.
    switch (step.tweentype) {
      case TweenType::MoveTo:
        Tween::MoveTo(step.CurrentObject, value, options);
        break;
      case TweenType::MoveFrom:
        Tween::MoveFrom(step.CurrentObject, value, options);
        break;
      case TweenType::ScaleTo:
        Tween::ScaleTo(step.CurrentObject, value, options);
        break;
      case TweenType::ScaleFrom:
        Tween::ScaleFrom(step.CurrentObject, value, options);
        break;
    }
  }
}

void MyTweener::Describe(FieldWriter& w) const {
  // Sized up front, one writer per step, so the output keeps list order.
  std::vector<FieldWriter> steps(animate.size());
  for (size_t i = 0; i < animate.size(); ++i) {
    const AnimObject& step = animate[i];
    FieldWriter& s = steps[i];
    s.Field("tweentype", static_cast<int>(step.tweentype));
    s.Field("runtime", step.runtime);
    s.Field("delaytime", step.delaytime);
    s.Field("easemethod", EaseName(step.easemethod));
    s.Field("loopmethod", static_cast<int>(step.loopmethod));
    s.Field("targetvalue", step.targetvalue);
    s.Field("CurrentObject", step.CurrentObject);
    s.Field("islocal", step.islocal);
  }
  w.Records("animate", steps);
}
