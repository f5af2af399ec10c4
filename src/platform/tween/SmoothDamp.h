#pragma once
// The critically damped smoothing step: moves a value toward a target so that
// it arrives in about smoothTime seconds without overshooting, carrying a
// velocity from one call to the next.
namespace engine {

/// One smoothing step of current toward target over dt; updates velocity.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

}  // namespace engine
