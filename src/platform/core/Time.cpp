#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Log.h"

namespace engine {
namespace {
// The fixed steps and the frame clock add floats of different sizes; a step
// this close to the frame's time is due.
constexpr double kFixedSlack = 1e-6;

double gTime = 0;       // game time of the frame
float gDelta = 0;       // game time step of the frame
double gFixedTime = 0;  // game time of the latest fixed step
bool gInFixed = false;
double gUnscaled = 0;
float gUnscaledDelta = 0;
float gScale = 1;
long long gFrames = 0;
int gFixedThisFrame = 0;  // fixed steps run in the current frame
}  // namespace

double Time::time() {
  return gInFixed ? gFixedTime : gTime;
}
float Time::deltaTime() {
  return gInFixed ? fixedDeltaTime() : gDelta;
}
bool Time::inFixedTimeStep() {
  return gInFixed;
}
long long Time::frameCount() {
  return gFrames;
}
double Time::unscaledTime() {
  return gUnscaled;
}
float Time::unscaledDeltaTime() {
  return gUnscaledDelta;
}
float Time::timeScale() {
  return gScale;
}
void Time::setTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0) {
    Log::Error("Time::setTimeScale: " + std::to_string(scale) +
               " is not a finite number of 0 or more; the scale stays " + std::to_string(gScale));
    return;
  }
  gScale = scale;
}

void Time::Advance(float realDt) {
  if (!(realDt > 0) || !std::isfinite(realDt)) realDt = 0;
  gUnscaledDelta = realDt;
  gUnscaled += realDt;
  // The cap is for game time only: real time keeps every second of a stalled frame.
  gDelta = std::min(realDt, maximumDeltaTime()) * gScale;
  gTime += gDelta;
  gFixedThisFrame = 0;
  ++gFrames;
}

bool Time::BeginFixedStep() {
  if (gFixedTime + fixedDeltaTime() > gTime + kFixedSlack) {
    gInFixed = false;
    return false;
  }
  if (gFixedThisFrame >= maxFixedStepsPerFrame()) {
    // The frame has had its share: the fixed clock skips the rest rather than carry it on, so a
    // huge time scale costs a bounded frame and no backlog.
    gFixedTime = gTime;
    gInFixed = false;
    return false;
  }
  ++gFixedThisFrame;
  gFixedTime += fixedDeltaTime();
  gInFixed = true;
  return true;
}

void Time::EndFixedSteps() {
  gInFixed = false;
}

void Time::Reset() {
  gTime = gFixedTime = gUnscaled = 0;
  gDelta = gUnscaledDelta = 0;
  gInFixed = false;
  gScale = 1;
  gFrames = 0;
  gFixedThisFrame = 0;
}

}  // namespace engine
