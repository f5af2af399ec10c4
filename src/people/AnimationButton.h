#pragma once
// A button that squeezes while it is pressed: the node under the pointer goes to
// 0.85 of its size on the press and back to 1 on the release, 0.05 s each. A
// second press within the same second as the first (by the seconds of the
// time between them) squeezes nothing and forgets both presses, so the next
// press counts as a first one again.
#include <ctime>
#include <optional>

#include "platform/core/Handle.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"

/// A squeezing button.
class AnimationButton : public engine::Button {
 public:
  /// Seconds of the squeeze and of the release.
  static constexpr float kSqueezeTime = 0.05f;
  /// Scale while pressed.
  static constexpr float kSqueezed = 0.85f;

  /// The node being squeezed.
  engine::Handle<engine::Node> target;
  /// Times of the first and the second press, both empty at first.
  std::optional<std::time_t> m_FirstTime, m_SecondTime;

  /// Forgets both presses.
  void ResetTime();

 protected:
  void OnPress(engine::PointerEventData& e) override;
  void OnRelease(engine::PointerEventData& e) override;
};
