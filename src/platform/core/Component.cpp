#include "platform/core/Component.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace engine {

Component::~Component() {
  if (frameListed) World::Get().Forget(this);
  for (auto& r : routines) KillRoutine(r);
}

void Component::Resume(RoutineState* st) {
  // The routine may destroy this component, its node or stop itself: all of it, its own frame
  // included, stays in memory until the outermost engine call ends (a routine runs only inside one).
  st->ready = nullptr;
  std::coroutine_handle<> cur = st->current;
  cur.resume();
}

void Component::SetEnabled(bool on) {
  if (on) MT_ALIVE(this, "Component::SetEnabled(true)");
  if (enabled == on) return;
  enabled = on;
  if (!node || !node->ActiveInHierarchy() || destroyed) return;
  World::BusyScope call;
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
  MT_ALIVE(this, "Component::StartRoutine");
  if (destroyed) return;
  // A routine lives while its node is active: on an inactive node it would never be stopped.
  if (!node || !node->ActiveInHierarchy()) {
    Log::Error("StartRoutine: '" + (node ? node->Path() : std::string("(no node)")) +
               "' is inactive; the routine does not start");
    return;
  }
  World::BusyScope call;
  auto h = task.Release();
  if (!h) return;
  Routine r;
  r.state = std::make_unique<RoutineState>();
  r.top = h;
  h.promise().state = r.state.get();
  r.state->current = h;
  RoutineState* st = r.state.get();
  routines.push_back(std::move(r));
  World::Get().NoteScheduled(this);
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
    // The routine may be running right now, or its condition being checked: its frame and state
    // are released with the rest when the outermost engine call ends.
    r.state->done = true;
    World::Get().Park(std::move(r));
  }
}

void Component::StepRoutines() {
  // Resume each waiting routine once; new routines started meanwhile wait for the next frame.
  size_t n = routines.size();
  for (size_t i = 0; i < n && i < routines.size(); ++i) {
    RoutineState* st = routines[i].state.get();
    if (st->done || !st->current) continue;
    if (st->waitingSince == Time::frameCount()) continue;  // began waiting this frame
    if (st->ready && !st->ready()) continue;
    // The condition may have stopped its own routine (deactivated or destroyed the node).
    if (destroyed) return;
    if (st->done) continue;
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

namespace {
// One counter for every kind of scheduled call, so an id names exactly one.
long long gNextInvokeId = 1;
// Most calls one component makes in one frame; the rest stay due for the next.
constexpr int kMaxCallsPerFrame = 256;
}  // namespace

long long Component::Schedule(std::function<void()> fn, double delay, double rate) {
  MT_ALIVE(this, "Component::Invoke");
  Scheduled s;
  s.fn = std::move(fn);
  s.first = Time::time() + (delay > 0 ? delay : 0);  // not a number counts as 0
  s.rate = rate;
  s.id = gNextInvokeId++;
  invokesDue = std::min(invokesDue, s.first);
  invokes.push_back(std::move(s));
  World::Get().NoteScheduled(this);
  return invokes.back().id;
}

long long Component::Invoke(std::function<void()> fn, double delay) {
  return Schedule(std::move(fn), delay, 0);
}

long long Component::InvokeRepeating(std::function<void()> fn, double delay, double rate) {
  if (!(rate > 0) || !std::isfinite(rate)) {
    Log::Error("InvokeRepeating: the rate must be a number of seconds above 0; calling once instead");
    rate = 0;
  }
  return Schedule(std::move(fn), delay, rate);
}

void Component::CancelInvoke() {
  invokes.clear();
  invokesDue = std::numeric_limits<double>::infinity();
}

bool Component::CancelInvoke(long long id) {
  auto it = std::find_if(invokes.begin(), invokes.end(), [id](const Scheduled& s) { return s.id == id; });
  if (it == invokes.end()) return false;
  invokes.erase(it);
  return true;
}

bool Component::IsInvoking(long long id) const {
  return std::any_of(invokes.begin(), invokes.end(), [id](const Scheduled& s) { return s.id == id; });
}

void Component::StepInvokes(double frameTime) {
  if (invokes.empty()) return;
  double now = frameTime + kDueSlack;
  // Calls scheduled from inside a call wait for the next frame, even with no delay.
  long long newest = gNextInvokeId - 1;
  for (int n = 0; n < kMaxCallsPerFrame; ++n) {
    // Earliest due call first, so a frame that spans several calls makes them in time order.
    // Calls may schedule or cancel others, so look again after each.
    auto next = invokes.end();
    double earliest = std::numeric_limits<double>::infinity();
    for (auto it = invokes.begin(); it != invokes.end(); ++it) {
      double due = it->Due();
      earliest = std::min(earliest, due);
      if (it->id > newest || due > now) continue;
      if (next == invokes.end() || due < next->Due()) next = it;
    }
    if (next == invokes.end()) {
      // Nothing more is due this frame: the next look is when the earliest call falls due.
      invokesDue = earliest;
      return;
    }
    std::function<void()> fn = next->fn;  // the call may cancel itself
    if (next->rate > 0)
      ++next->made;
    else
      invokes.erase(next);
    fn();
    if (destroyed) return;
  }
  // The frame's share of calls is used up; whatever is still due runs next frame.
  invokesDue = -std::numeric_limits<double>::infinity();
}

void Component::Read(const nlohmann::json&, ReadContext&) {}
void Component::Describe(nlohmann::json&) const {}

}  // namespace engine
