#include "platform/anim/Animator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Node.h"
#include "platform/core/ReadContext.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace engine {

namespace {

// Equal to the bit (so 0 and -0 differ, and a NaN is written again as before).
bool SameBits(float a, float b) {
  return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b) && a == a;
}
const std::vector<Animator::Clip>& NoClips() {
  static const std::vector<Animator::Clip> none;
  return none;
}

std::vector<Animator::Clip> ClipsOf(const AnimatorController* c) {
  std::vector<Animator::Clip> out;
  if (c)
    for (auto& clip : c->clips) out.push_back({clip.name, clip.length});
  return out;
}
}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

bool Animator::SetController(const std::string& path) {
  controller = path;
  return Take(AnimatorController::Shared(path));
}

bool Animator::SetControllerText(const std::string& json, const std::string& origin) {
  std::string error;
  auto c = AnimatorController::Parse(json, origin, error);
  if (!c) Log::Error("Animator controller " + origin + ": " + error);
  return Take(std::move(c));
}

bool Animator::Take(std::shared_ptr<const AnimatorController> c) {
  World::BusyScope call;  // sampling may run hooks (see Sample)
  ctrl = std::move(c);
  current = ctrl && !ctrl->states.empty() ? ctrl->defaultState : -1;
  time = 0;
  triggers.clear();
  clips = ClipsOf(ctrl.get());
  curvePaths.clear();
  clipFirstPath.clear();
  if (ctrl)
    for (const AnimClip& clip : ctrl->clips) {
      clipFirstPath.push_back(curvePaths.size());
      for (const AnimCurve& curve : clip.curves) curvePaths.emplace_back(curve.path);
    }
  Sample();
  return ctrl != nullptr;
}

// A name already set is not added again, so the single erase in Update consumes the trigger
// completely.
void Animator::SetTrigger(const std::string& name) {
  if (!ctrl || std::find(ctrl->triggers.begin(), ctrl->triggers.end(), name) == ctrl->triggers.end()) return;
  if (std::find(triggers.begin(), triggers.end(), name) == triggers.end()) triggers.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) {
  triggers.erase(std::remove(triggers.begin(), triggers.end(), name), triggers.end());
}

const std::vector<Animator::Clip>& Animator::Clips() const {
  return ctrl ? clips : NoClips();
}

std::string Animator::CurrentState() const {
  return ctrl && current >= 0 ? ctrl->states[static_cast<size_t>(current)].name : std::string();
}

float Animator::StateTime() const {
  return time;
}

bool Animator::Play(const std::string& state) {
  MT_ALIVE(this, "Animator::Play");
  // Sampling may switch nodes on, whose hooks may destroy this animator: it stays in memory until
  // the outermost engine call ends.
  World::BusyScope call;
  int s = ctrl ? ctrl->FindState(state) : -1;
  if (s < 0) return false;
  current = s;
  time = 0;
  Sample();
  return true;
}

void Animator::Awake() {
  if (!ctrl && !controller.empty()) SetController(controller);
}

void Animator::Update() {
  if (!ctrl || current < 0) return;
  // A set trigger takes the first transition from this state (or from any state) that names it.
  for (const AnimTransition& tr : ctrl->transitions) {
    // A from of -1 passes whatever the current state is. List order decides between several
    // matches, and triggers not taken stay set for later frames.
    if (tr.from >= 0 && tr.from != current) continue;
    auto it = std::find(triggers.begin(), triggers.end(), tr.trigger);
    if (it == triggers.end()) continue;
    triggers.erase(it);
    current = tr.to;
    // The frame that takes a transition adds no time, so the new clip is first shown at 0.
    time = 0;
    Sample();
    return;
  }
  float dt = Time::deltaTime() * speed;
  // A negative or non-finite step leaves the clock alone, so a negative speed holds the clip still
  // instead of playing it backwards.
  if (std::isfinite(dt) && dt > 0) time += dt;
  Sample();
}

void Animator::Sample() {
  Node* self = GetNode();
  if (!ctrl || current < 0 || !self) return;
  int c = ctrl->states[static_cast<size_t>(current)].clip;
  if (c < 0) return;
  const AnimClip& clip = ctrl->clips[static_cast<size_t>(c)];
  float t = time;
  if (clip.loop && clip.length > 0) t = std::fmod(t, clip.length);
  const AnimatorController* sampled = ctrl.get();
  const size_t first = clipFirstPath[static_cast<size_t>(c)];
  for (size_t i = 0; i < clip.curves.size(); ++i) {
    const AnimCurve& curve = clip.curves[i];
    Node* n = curvePaths[first + i].Resolve(self);
    if (!n) continue;
    float v = curve.Evaluate(t);
    switch (curve.property) {
      // A value the node already holds (to the bit) is not written again: a held clip would
      // otherwise mark its doors moved every frame, and all they show depends on is the value.
      case AnimProperty::PositionX:
        if (!SameBits(n->LocalPosition().x, v)) n->SetLocalPosition(n->LocalPosition().WithX(v));
        break;
      case AnimProperty::PositionY:
        if (!SameBits(n->LocalPosition().y, v)) n->SetLocalPosition(n->LocalPosition().WithY(v));
        break;
      case AnimProperty::ScaleX:
        if (!SameBits(n->LocalScale().x, v)) n->SetLocalScale(n->LocalScale().WithX(v));
        break;
      case AnimProperty::ScaleY:
        if (!SameBits(n->LocalScale().y, v)) n->SetLocalScale(n->LocalScale().WithY(v));
        break;
      case AnimProperty::RotationZ:
        if (!SameBits(n->LocalRotation().z, v)) n->SetLocalRotation(n->LocalRotation().WithZ(v));
        break;
      case AnimProperty::Active:
        if (n->ActiveSelf() != (v >= 0.5f)) n->SetActive(v >= 0.5f);
        // Switching a node may run hooks that destroy this animator or its node (both stay in memory
        // until the outermost engine call ends); it stops sampling then.
        if (IsDestroyed() || !GetNode() || GetNode()->Dying() || ctrl.get() != sampled) return;
        break;
    }
  }
}

void Animator::Read(const nlohmann::json& fields, ReadContext& ctx) {
  ctx.Get(fields, "controller", controller);
  ctx.Get(fields, "speed", speed);
  if (!std::isfinite(speed)) speed = 1;
}

void Animator::Describe(nlohmann::json& out) const {
  out["controller"] = controller;
  out["state"] = CurrentState();
}

}  // namespace engine
