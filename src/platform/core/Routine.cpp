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

WaitAwaiter Until(std::function<bool()> predicate) {
  return WaitAwaiter(std::move(predicate));
}

}  // namespace engine
