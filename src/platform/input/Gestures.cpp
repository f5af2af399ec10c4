/*
 * Derives one-finger drag and two-finger pinch from the touches Input holds this frame, leaving
 * out those EventSystem gives to the UI. Both pinch readers share one helper, so they accept the
 * same frames.
 */
#include "platform/input/Gestures.h"

#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"

namespace engine {

namespace {

// Distances between the two touches now and at the start of the frame; false when there is no world pinch.
bool PinchDistances(float& now, float& before) {
  if (Input::TouchCount() != 2) return false;
  Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
  for (const Touch& t : {a, b})
    if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Canceled || EventSystem::IsPointerOverUI(t.fingerId))
      return false;
  now = (a.position - b.position).Length();
  // Undoes this frame's movement. Touches at x 0 and 120 with deltas 0 and 20 give now 120 and
  // before 100: a difference of 20, a scale of 1.2.
  before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).Length();
  return true;
}

}  // namespace

Vec2 Gestures::DragDelta() {
  if (Input::TouchCount() != 1) return {};
  Touch t = Input::GetTouch(0);
  if (t.phase == TouchPhase::Canceled || EventSystem::IsPointerOverUI(t.fingerId)) return {};
  return t.deltaPosition;
}

float Gestures::PinchDistanceDelta() {
  float now = 0, before = 0;
  return PinchDistances(now, before) ? now - before : 0.0f;
}

float Gestures::PinchScaleDelta() {
  float now = 0, before = 0;
  if (!PinchDistances(now, before) || before <= 0 || now == before) return 1;
  return now / before;
}

bool Gestures::IsPointerOverUI() {
  return EventSystem::IsPointerOverUI();
}

}  // namespace engine
