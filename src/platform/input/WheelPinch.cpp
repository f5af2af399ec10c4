#include "platform/input/WheelPinch.h"

#include <algorithm>

namespace engine {

void WheelPinch::Start(Vec2 c) {
  active = true;
  phase = TouchPhase::Began;
  distance = frameDistance = kStartDistance;
  idle = 0;
  center = c;
}

void WheelPinch::Add(float d, Vec2 c) {
  if (d == 0) return;
  if (!active) {
    if (waitingRestart)
      center = c;
    else
      Start(c);
    pending += d;
    return;
  }
  center = phase == TouchPhase::Began ? c : center;
  // The reader takes the first frame's distance as its start, so nothing may move on it.
  if (phase == TouchPhase::Began || phase == TouchPhase::Ended) {
    pending += d;
    if (phase == TouchPhase::Ended) restart = true;
    return;
  }
  Apply(d);
}

void WheelPinch::Apply(float d) {
  float room = kMinDistance - distance;  // the most negative step that still fits
  float step = std::max(d, room);
  distance += step;
  idle = 0;
  if (step != 0) phase = TouchPhase::Moved;
  if (step != d) {
    // Out of room: lift this pair and carry the rest over to a new one.
    pending += d - step;
    phase = TouchPhase::Ended;
    restart = true;
  }
}

void WheelPinch::BeginFrame() {
  if (!active) {
    if (waitingRestart) {
      waitingRestart = false;
      Start(center);
    }
    return;
  }
  if (phase == TouchPhase::Ended) {
    active = false;
    waitingRestart = restart && pending != 0;
    restart = false;
    if (!waitingRestart) pending = 0;
    return;
  }
  frameDistance = distance;
  phase = TouchPhase::Stationary;
  if (pending != 0) {
    float d = pending;
    pending = 0;
    Apply(d);
    return;
  }
  if (++idle >= kIdleFrames) phase = TouchPhase::Ended;
}

Touch WheelPinch::Get(int index) const {
  Touch t;
  float side = index == 0 ? -1.0f : 1.0f;
  t.fingerId = kFirstFinger + (index == 0 ? 0 : 1);
  t.position = {center.x + side * distance * 0.5f, center.y};
  t.deltaPosition = {side * (distance - frameDistance) * 0.5f, 0};
  t.phase = phase;
  return t;
}

}  // namespace engine
