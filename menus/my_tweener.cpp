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
    Axes value = Axes::All(step.targetvalue);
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
  FieldWriter::Json steps = FieldWriter::Json::array();
  for (const AnimObject& step : animate) {
    steps.push_back({{"tweentype", static_cast<int>(step.tweentype)},
                     {"runtime", step.runtime},
                     {"delaytime", step.delaytime},
                     {"easemethod", EaseName(step.easemethod)},
                     {"loopmethod", static_cast<int>(step.loopmethod)},
                     {"targetvalue", {step.targetvalue.x, step.targetvalue.y, step.targetvalue.z}},
                     {"CurrentObject", FieldWriter::DescribeObject(step.CurrentObject.Get())},
                     {"islocal", step.islocal}});
  }
  w.Raw("animate", steps);
}
