#pragma once
// Easing curves: how a tween's progress (0 at its start, 1 at its end) maps to
// the share of the way its value has moved. These are Robert Penner's curves,
// taken from tweeny; Back and Elastic overshoot in the middle.
#include <string_view>

namespace engine {

/// The eases a tween can use.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// The eased share at progress t; exactly 0 for t <= 0 and exactly 1 for t >= 1.
double EaseValue(Ease ease, double t);
/// The ease's name as written in the enum ("OutQuad").
std::string_view EaseName(Ease ease);

}  // namespace engine
