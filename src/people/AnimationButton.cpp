/*
 * Squeezes the pressed node and restores it on release, using target to carry the node from
 * OnPress to OnRelease. Later presses are compared with the first one, which stays until ResetTime
 * clears it.
 */
#include "people/AnimationButton.h"

#include "platform/device/Device.h"
#include "platform/tween/Tweens.h"

namespace {

void ScaleXY(engine::Node* n, float to) {
  if (n) engine::Tweens::Scale(n, {to, to, n->LocalScale().z}, AnimationButton::kSqueezeTime);
}

}  // namespace

void AnimationButton::ResetTime() {
  m_FirstTime.reset();
  m_SecondTime.reset();
}

void AnimationButton::OnPress(engine::PointerEventData& e) {
  const std::time_t now = engine::Device::Now();
  if (!m_FirstTime)
    m_FirstTime = now;
  else
    m_SecondTime = now;
  // The seconds part of the time since the first press; the first press itself has none.
  long long s = 0;
  if (m_SecondTime) {
    long long diff = static_cast<long long>(*m_SecondTime - *m_FirstTime);
    s = diff >= 0 ? diff % 60 : -((-diff) % 60);
  }
  // With a first press at 100, one at 103 gives 3 and squeezes; another at 100 gives 0 and resets.
  if (s > 0 || !m_SecondTime) {
    engine::Node* hit = e.hit.Get();
    target = (hit ? hit : GetNode())->Self();
    ScaleXY(target.Get(), kSqueezed);
  } else {
    ResetTime();
  }
}

void AnimationButton::OnRelease(engine::PointerEventData&) {
  ScaleXY(target.Get(), 1);
}
