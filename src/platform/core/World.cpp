#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace engine {

World& World::Get() {
  static World world;
  return world;
}

World::~World() {
  // Whatever outlives the world (roots freed below, components held elsewhere) must not
  // reach back into these lists as it is freed.
  for (auto& list : passes)
    for (auto& e : list.entries)
      if (e.c) e.c->frameListed = e.c->scheduleListed = false;
}

void World::Register(Component* c) {
  if (c->frameListed) return;
  c->frameListed = true;
  c->frameSeq = nextSeq++;
  // Components are registered in order, so appending keeps every list in registration order.
  passes[kEveryComponent].entries.push_back({c->frameSeq, c});
  if (c->frameHooks & Component::kUpdateHook) passes[kUpdatePass].entries.push_back({c->frameSeq, c});
  if (c->frameHooks & Component::kLateUpdateHook) passes[kLateUpdatePass].entries.push_back({c->frameSeq, c});
  if (c->frameHooks & Component::kFixedUpdateHook) passes[kFixedUpdatePass].entries.push_back({c->frameSeq, c});
  if (!c->routines.empty() || !c->invokes.empty()) NoteScheduled(c);
}

void World::NoteScheduled(Component* c) {
  if (!c->frameListed || c->scheduleListed) return;
  c->scheduleListed = true;
  // Joining late still takes the component's place in registration order, as the other passes do.
  auto& list = passes[kSchedulePass].entries;
  auto at =
      std::upper_bound(list.begin(), list.end(), c->frameSeq, [](uint64_t seq, const Entry& e) { return seq < e.seq; });
  list.insert(at, {c->frameSeq, c});
  ++scheduleVersion;
}

void World::Remove(Pass pass, Component* c) {
  auto& list = passes[pass];
  auto at = std::lower_bound(list.entries.begin(), list.entries.end(), c->frameSeq,
                             [](const Entry& e, uint64_t seq) { return e.seq < seq; });
  for (; at != list.entries.end() && at->seq == c->frameSeq; ++at) {
    if (at->c == c) {
      at->c = nullptr;
      ++list.holes;
      return;
    }
  }
}

void World::Forget(Component* c) {
  if (!c->frameListed) return;
  c->frameListed = false;
  Remove(kEveryComponent, c);
  if (c->frameHooks & Component::kUpdateHook) Remove(kUpdatePass, c);
  if (c->frameHooks & Component::kLateUpdateHook) Remove(kLateUpdatePass, c);
  if (c->frameHooks & Component::kFixedUpdateHook) Remove(kFixedUpdatePass, c);
  if (c->scheduleListed) {
    c->scheduleListed = false;
    Remove(kSchedulePass, c);
  }
}

void World::Park(std::shared_ptr<Node> n) {
  parkedNodes.push_back(std::move(n));
  parked = true;
  if (busy == 0) ReleaseParked();
}

void World::Park(std::shared_ptr<Component> c) {
  parkedComponents.push_back(std::move(c));
  parked = true;
  if (busy == 0) ReleaseParked();
}

void World::Park(Component::Routine r) {
  parkedRoutines.push_back(std::move(r));
  parked = true;
  if (busy == 0) ReleaseParked();
}

void World::ReleaseParked() {
  // Freeing may run code that destroys more (a routine frame's locals, a component's destructor):
  // that is parked again and released by the next round, never inside this one.
  ++busy;
  while (parked) {
    parked = false;
    auto routinesNow = std::move(parkedRoutines);
    auto componentsNow = std::move(parkedComponents);
    auto nodesNow = std::move(parkedNodes);
    parkedRoutines.clear(), parkedComponents.clear(), parkedNodes.clear();
    for (auto& r : routinesNow) Component::KillRoutine(r);
    routinesNow.clear();
    componentsNow.clear();
    nodesNow.clear();
  }
  --busy;
}

void World::QueueStart(Component* c) {
  pendingStart.push_back(c->Self());
}

void World::TakeSnapshot() {
  // Nothing is copied: the walks read the lists as they stand, skipping what has been
  // destroyed since. Components registered from here on start on a later frame anyway.
  if (walkDepth > 0) return;
  for (auto& list : passes) {
    if (list.holes != 0) {
      std::erase_if(list.entries, [](const Entry& e) { return e.c == nullptr; });
      list.holes = 0;
    }
    list.bound = list.entries.size();
  }
  frameBound = nextSeq;
}

template <class F>
void World::ForEachComponent(Pass pass, F&& f) {
  // By index: hooks may register components (appended past the bound, perhaps moving the
  // list) or leave holes, but nothing leaves the list and no snapshot is taken while it is walked.
  auto& list = passes[pass].entries;
  const size_t end = passes[pass].bound;
  ++walkDepth;
  for (size_t i = 0; i < end; ++i) {
    Component* c = list[i].c;
    if (c && !c->destroyed && c->enabledState && c->node && c->started) f(c);
  }
  --walkDepth;
}

void World::StepScheduled() {
  // Components may join this list while it is walked (a routine schedules a call on
  // another); the walk then finds its place again by registration order.
  auto& list = passes[kSchedulePass];
  // Nothing in the pass moves the clock.
  const double now = Time::time();
  ++walkDepth;
  uint64_t last = 0;
  uint64_t seen = scheduleVersion;
  size_t i = 0;
  for (;;) {
    if (seen != scheduleVersion) {
      seen = scheduleVersion;
      i = std::upper_bound(list.entries.begin(), list.entries.end(), last,
                           [](uint64_t seq, const Entry& e) { return seq < e.seq; }) -
          list.entries.begin();
    }
    if (i >= list.entries.size() || list.entries[i].seq >= frameBound) break;
    Entry& e = list.entries[i++];
    last = e.seq;
    Component* c = e.c;
    if (!c) continue;
    if (c->routines.empty() && c->invokes.empty()) {
      // Nothing left to run: out of the list until the next routine or call.
      c->scheduleListed = false;
      e.c = nullptr;
      ++list.holes;
      continue;
    }
    // Routines run while their node is active, switched-off components included (deactivation
    // stops them); scheduled calls run on inactive nodes too.
    if (c->destroyed || !c->node) continue;
    if (!c->routines.empty()) c->StepRoutines();
    if (!c->destroyed && c->InvokesMayBeDue(now)) c->StepInvokes(now);
  }
  --walkDepth;
}

void World::Step(float dt) {
  if (busy > 0) {
    // The outer walk would see its snapshot and clock change under it.
    Log::Error("World::Step: asked for from inside a hook; the frame is not advanced");
    return;
  }
  BusyScope walking;
  Time::Advance(dt);

  // Start hooks of everything enabled since the last frame (and of what those create).
  for (int guard = 0; guard < 8 && !pendingStart.empty(); ++guard) {
    auto starts = std::move(pendingStart);
    pendingStart.clear();
    for (auto& h : starts)
      if (auto c = h.Lock()) c->RunStart();
  }

  TakeSnapshot();
  // Every fixed step game time has reached; inside, the clock reads the step's own time.
  while (Time::BeginFixedStep()) {
    ForEachComponent(kFixedUpdatePass, [](Component* c) { c->FixedUpdate(); });
    for (size_t i = 0; i < afterFixedStep.size(); ++i) afterFixedStep[i]();
  }
  Time::EndFixedSteps();
  for (size_t i = 0; i < beforeUpdate.size(); ++i) beforeUpdate[i]();
  ForEachComponent(kUpdatePass, [](Component* c) { c->Update(); });
  StepScheduled();
  ForEachComponent(kLateUpdatePass, [](Component* c) { c->LateUpdate(); });
  Flush();
  // Everything destroyed in the frame is freed as `walking` ends.
}

void World::Flush() {
  for (int guard = 0; guard < 8 && (!destroyQueue.empty() || !destroyComponents.empty()); ++guard) {
    auto nodes = std::move(destroyQueue);
    destroyQueue.clear();
    for (auto& h : nodes)
      if (auto n = h.Lock()) DestroyImmediate(n.get());
    auto comps = std::move(destroyComponents);
    destroyComponents.clear();
    for (auto& h : comps) {
      auto c = h.Lock();
      if (!c) continue;
      c->RunDisable();
      c->StopAllRoutines();
      c->CancelInvoke();
      c->destroyed = true;
      if (c->awoken) c->OnDestroy();
      Forget(c.get());
      if (Node* n = c->node) {
        auto& list = n->components;
        list.erase(std::remove(list.begin(), list.end(), c), list.end());
      }
      c->node = nullptr;
      Park(std::move(c));
    }
  }
  // Calls queued by these calls wait for the next frame. Flush never runs inside itself
  // (a frame step is refused from inside a hook), so one spare list is enough.
  endOfFrameRunning.swap(endOfFrame);
  for (auto& f : endOfFrameRunning) f();
  endOfFrameRunning.clear();
}

void World::AtEndOfFrame(std::function<void()> fn) {
  endOfFrame.push_back(std::move(fn));
}

Node* World::FindGlobal(std::string_view name) const {
  std::vector<Node*> stack;
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    if (n->destroyed || !n->activeSelf) continue;
    if (n->name == name) return n;
    for (auto it = n->children.rbegin(); it != n->children.rend(); ++it) stack.push_back(it->get());
  }
  return nullptr;
}

Node* World::FindPath(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto& r : roots) {
    if (r->destroyed || r->name != first) continue;
    if (slash == std::string_view::npos) return r.get();
    if (Node* n = r->Find(path.substr(slash + 1))) return n;
  }
  return nullptr;
}

void World::ClearScene() {
  BusyScope call;
  auto current = roots;
  for (auto& r : current)
    if (!r->keepAcrossLoads) DestroyImmediate(r.get());
}

void World::Reset() {
  if (busy > 0) {
    Log::Error("World::Reset: asked for from inside a hook; ignored");
    return;
  }
  BusyScope call;  // what the reset destroys is freed as it returns
  auto current = roots;
  for (auto& r : current) DestroyImmediate(r.get());
  roots.clear();
  // What is left is held outside the scene; it is walked no more (no walk runs: a reset
  // is refused while the engine is busy).
  for (auto& list : passes) {
    for (auto& e : list.entries)
      if (e.c) e.c->frameListed = e.c->scheduleListed = false;
    list.entries.clear();
    list.holes = 0;
    list.bound = 0;
  }
  pendingStart.clear();
  destroyQueue.clear();
  destroyComponents.clear();
  endOfFrame.clear();
  ++resets;
  Time::Reset();
}

// These may be sent from inside a hook (the frame's snapshot is then being walked), so
// each walks a snapshot of its own.
void World::SendFocus(bool focus) {
  BusyScope walking;
  TakeSnapshot();
  ForEachComponent(kEveryComponent, [focus](Component* c) { c->OnApplicationFocus(focus); });
}
void World::SendPause(bool paused) {
  BusyScope walking;
  TakeSnapshot();
  ForEachComponent(kEveryComponent, [paused](Component* c) { c->OnApplicationPause(paused); });
}
void World::SendQuit() {
  BusyScope walking;
  TakeSnapshot();
  ForEachComponent(kEveryComponent, [](Component* c) { c->OnApplicationQuit(); });
}

int World::NodeCount() const {
  int n = 0;
  std::vector<Node*> stack;
  for (auto& r : roots) stack.push_back(r.get());
  while (!stack.empty()) {
    Node* x = stack.back();
    stack.pop_back();
    ++n;
    for (auto& ch : x->children) stack.push_back(ch.get());
  }
  return n;
}

}  // namespace engine
