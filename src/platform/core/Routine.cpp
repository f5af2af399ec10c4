#include "platform/core/Routine.h"

#include "platform/core/Time.h"

namespace engine {

WaitAwaiter NextFrame() {
  long long frame = Time::frameCount();
  return WaitAwaiter([frame] { return Time::frameCount() > frame; });
}

WaitAwaiter Seconds(float seconds) {
  double end = Time::time() + seconds;
  return WaitAwaiter([end] { return Time::time() >= end; });
}

WaitAwaiter WaitRealSeconds(float seconds) {
  double end = Time::unscaledTime() + seconds;
  return WaitAwaiter([end] { return Time::unscaledTime() >= end; });
}

WaitAwaiter Until(std::function<bool()> predicate) {
  return WaitAwaiter(std::move(predicate));
}

}  // namespace engine
