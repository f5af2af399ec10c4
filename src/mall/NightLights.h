#pragma once
// The building's night lights: lit windows and lamp glows that are drawn
// without a tint material, so they stay bright while the tint darkens the
// rest. Every sprite under this node is faded together: at start they take
// the clock's hour at once (lit at night, gone by day), and at nightfall and
// sunrise they fade over the same 10 s as the tint.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

/// Fades the alpha of every sprite below its node in at night and out by day.
class NightLights : public engine::Component {
 public:
  /// How long switching the lights on or off takes, in seconds (the tint's fade).
  static constexpr float kFadeSeconds = 10;

  /// Handler of dayNight: 20 fades the lights in, 6 fades them out, any other hour does nothing.
  void Switch(int curHour);
  /// How lit the lights are now: 0 off, 1 fully on.
  float Level() const { return level_; }

 protected:
  /// Hides the lights, subscribes to dayNight and starts the wait for the clock.
  void Start() override;

 private:
  // Waits until the clock exists, then lights or hides the lights at once.
  engine::Task<> FollowClockAtStart();
  // Stops any fade and sets the level now.
  void SetNow(float level);
  // Writes the level into the alpha of every sprite under the node.
  void Apply(float level);

  float level_ = 0;
};
