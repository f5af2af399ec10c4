#include "platform/core/Routine.h"

#include "platform/core/Time.h"

namespace engine {

WaitAwaiter NextFrame() {
  long long frame = Time::frameCount();
  return WaitAwaiter([frame] { return Time::frameCount() > frame; });
}

namespace {
// The clocks sum float frame times: a frame this close to the end has reached it
// (a 1.2 s wait ends after twelve 0.1 s frames, not thirteen).
constexpr double kEndSlack = 1e-6;
}  // namespace

WaitAwaiter Seconds(double seconds) {
  double end = Time::time() + seconds - kEndSlack;
  return WaitAwaiter([end] { return Time::time() >= end; });
}

WaitAwaiter WaitRealSeconds(double seconds) {
  double end = Time::unscaledTime() + seconds - kEndSlack;
  return WaitAwaiter([end] { return Time::unscaledTime() >= end; });
}

WaitAwaiter Until(std::function<bool()> predicate) {
  return WaitAwaiter(std::move(predicate));
}

}  // namespace engine
