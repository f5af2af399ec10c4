#include "platform/core/Component.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace engine {

Component::~Component() {
  for (auto& r : routines) KillRoutine(r);
  for (auto& r : graveyard) KillRoutine(r);
}

void Component::Resume(RoutineState* st) {
  ++resumeDepth;
  st->ready = nullptr;
  std::coroutine_handle<> cur = st->current;
  cur.resume();
  if (--resumeDepth == 0 && !graveyard.empty()) {
    auto dead = std::move(graveyard);
    graveyard.clear();
    for (auto& r : dead) KillRoutine(r);
  }
}

void Component::SetEnabled(bool on) {
  if (enabled == on) return;
  enabled = on;
  if (!node || !node->ActiveInHierarchy() || destroyed) return;
  if (on) {
    if (!awoken) RunAwake();
    RunEnable();
  } else {
    RunDisable();
  }
}

bool Component::IsActiveAndEnabled() const {
  return enabled && !destroyed && node && node->ActiveInHierarchy();
}

bool Component::IsActiveAndEnabledNode() const {
  return node && !destroyed && node->ActiveInHierarchy();
}

void Component::RunAwake() {
  if (awoken || destroyed) return;
  awoken = true;
  Awake();
}

void Component::RunEnable() {
  if (enabledState || destroyed || !enabled) return;
  MT_INVARIANT(node && node->ActiveInHierarchy(), "OnEnable for a component on an inactive node");
  enabledState = true;
  OnEnable();
  if (!started) World::Get().QueueStart(this);
}

void Component::RunDisable() {
  if (!enabledState) return;
  enabledState = false;
  // Switching the component off keeps its routines and scheduled calls (see RunDeactivate).
  OnDisable();
}

void Component::RunDeactivate() {
  RunDisable();
  // Routines live as long as their node is active; scheduled calls outlive that too.
  StopAllRoutines();
}

void Component::RunStart() {
  if (started || destroyed || !IsActiveAndEnabled()) return;
  started = true;
  Start();
}

void Component::KillRoutine(Routine& r) {
  if (r.top) r.top.destroy();
  r.top = nullptr;
}

void Component::StartRoutine(Task<> task) {
  if (destroyed) return;
  auto h = task.Release();
  if (!h) return;
  Routine r;
  r.state = std::make_unique<RoutineState>();
  r.top = h;
  h.promise().state = r.state.get();
  r.state->current = h;
  RoutineState* st = r.state.get();
  routines.push_back(std::move(r));
  // Run at once until the first wait, like a direct call.
  Resume(st);
  // The routine may have stopped every routine (or destroyed us) while running.
  for (auto it = routines.begin(); it != routines.end(); ++it) {
    if (it->state.get() == st && st->done) {
      KillRoutine(*it);
      routines.erase(it);
      break;
    }
  }
}

void Component::StopAllRoutines() {
  auto dying = std::move(routines);
  routines.clear();
  for (auto& r : dying) {
    // A frame that is executing right now cannot be destroyed; bury it until it yields.
    if (resumeDepth > 0) {
      r.state->done = true;
      graveyard.push_back(std::move(r));
    } else {
      KillRoutine(r);
    }
  }
}

void Component::StepRoutines() {
  // Resume each waiting routine once; new routines started meanwhile wait for the next frame.
  size_t n = routines.size();
  for (size_t i = 0; i < n && i < routines.size(); ++i) {
    RoutineState* st = routines[i].state.get();
    if (st->done || !st->current) continue;
    if (st->ready && !st->ready()) continue;
    Resume(st);
    if (destroyed) return;
  }
  for (auto it = routines.begin(); it != routines.end();) {
    if (it->state->done) {
      KillRoutine(*it);
      it = routines.erase(it);
    } else {
      ++it;
    }
  }
}

void Component::Invoke(std::function<void()> fn, float delay) {
  static long long nextId = 1;
  invokes.push_back({std::move(fn), Time::time() + delay, 0, nextId++});
}

void Component::InvokeRepeating(std::function<void()> fn, float delay, float rate) {
  static long long nextId = 1;
  invokes.push_back({std::move(fn), Time::time() + delay, rate > 0 ? rate : 0.0001f, nextId++});
}

void Component::CancelInvoke() {
  invokes.clear();
}

void Component::StepInvokes() {
  if (invokes.empty()) return;
  double now = Time::time();
  // Calls may schedule or cancel others, so work on ids rather than iterators.
  std::vector<long long> dueIds;
  for (auto& s : invokes)
    if (s.due <= now) dueIds.push_back(s.id);
  for (long long id : dueIds) {
    auto it = std::find_if(invokes.begin(), invokes.end(), [id](const Scheduled& s) { return s.id == id; });
    if (it == invokes.end()) continue;
    std::function<void()> fn = it->fn;
    if (it->rate > 0) {
      it->due += it->rate;
    } else {
      invokes.erase(it);
    }
    fn();
    if (destroyed) return;
  }
}

void Component::Read(const nlohmann::json&, ReadContext&) {}
void Component::Describe(nlohmann::json&) const {}

}  // namespace engine
