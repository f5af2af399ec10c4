#include "platform/core/Time.h"

namespace engine {
namespace {
double gTime = 0;
double gUnscaled = 0;
float gDelta = 0;
float gScale = 1;
long long gFrames = 0;
}  // namespace

double Time::time() {
  return gTime;
}
float Time::deltaTime() {
  return gDelta;
}
long long Time::frameCount() {
  return gFrames;
}
double Time::unscaledTime() {
  return gUnscaled;
}
float Time::timeScale() {
  return gScale;
}
void Time::setTimeScale(float scale) {
  gScale = scale < 0 ? 0 : scale;
}

void Time::Advance(float unscaledDt) {
  gUnscaled += unscaledDt;
  gDelta = unscaledDt * gScale;
  gTime += gDelta;
  ++gFrames;
}

void Time::Reset() {
  gTime = gUnscaled = 0;
  gDelta = 0;
  gScale = 1;
  gFrames = 0;
}

}  // namespace engine
