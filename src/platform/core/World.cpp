#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace engine {

World& World::Get() {
  static World world;
  return world;
}

void World::Register(Component* c) {
  live.push_back(c->Self());
}

void World::Unregister(Component*) {
  // Dead handles are dropped lazily when the list is walked.
}

void World::QueueStart(Component* c) {
  pendingStart.push_back(c->Self());
}

void World::TakeSnapshot(std::vector<std::shared_ptr<Component>>& out) {
  // One snapshot per frame: components made during the frame start on the next one anyway,
  // and the snapshot keeps everything it holds alive while hooks destroy things.
  out.clear();
  size_t w = 0;
  for (size_t i = 0; i < live.size(); ++i) {
    if (auto s = live[i].Lock()) {
      out.push_back(std::move(s));
      if (w != i) live[w] = std::move(live[i]);
      ++w;
    }
  }
  live.resize(w);
}

template <class F>
void World::ForEachComponent(const std::vector<std::shared_ptr<Component>>& list, F&& f) {
  for (auto& c : list)
    if (!c->destroyed && c->enabledState && c->node && c->started) f(c.get());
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

  TakeSnapshot(scratch);
  // Every fixed step game time has reached; inside, the clock reads the step's own time.
  while (Time::BeginFixedStep()) {
    ForEachComponent(scratch, [](Component* c) { c->FixedUpdate(); });
    for (size_t i = 0; i < afterFixedStep.size(); ++i) afterFixedStep[i]();
  }
  Time::EndFixedSteps();
  ForEachComponent(scratch, [](Component* c) { c->Update(); });
  // Routines run while their node is active, switched-off components included (deactivation
  // stops them); scheduled calls run on inactive nodes too.
  for (auto& c : scratch) {
    if (c->destroyed || !c->node) continue;
    if (!c->routines.empty()) c->StepRoutines();
    if (!c->destroyed && !c->invokes.empty()) c->StepInvokes();
  }
  ForEachComponent(scratch, [](Component* c) { c->LateUpdate(); });
  scratch.clear();
  Flush();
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
      if (Node* n = c->node) {
        auto& list = n->components;
        list.erase(std::remove(list.begin(), list.end(), c), list.end());
      }
      c->node = nullptr;
    }
  }
  auto calls = std::move(endOfFrame);
  endOfFrame.clear();
  for (auto& f : calls) f();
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
  auto current = roots;
  for (auto& r : current)
    if (!r->keepAcrossLoads) DestroyImmediate(r.get());
}

void World::Reset() {
  if (busy > 0) {
    Log::Error("World::Reset: asked for from inside a hook; ignored");
    return;
  }
  auto current = roots;
  for (auto& r : current) DestroyImmediate(r.get());
  roots.clear();
  live.clear();
  pendingStart.clear();
  destroyQueue.clear();
  destroyComponents.clear();
  endOfFrame.clear();
  Time::Reset();
}

// These may be sent from inside a hook (the frame's snapshot is then being walked), so
// each walks a snapshot of its own.
void World::SendFocus(bool focus) {
  std::vector<std::shared_ptr<Component>> list;
  TakeSnapshot(list);
  BusyScope walking;
  ForEachComponent(list, [focus](Component* c) { c->OnApplicationFocus(focus); });
}
void World::SendPause(bool paused) {
  std::vector<std::shared_ptr<Component>> list;
  TakeSnapshot(list);
  BusyScope walking;
  ForEachComponent(list, [paused](Component* c) { c->OnApplicationPause(paused); });
}
void World::SendQuit() {
  std::vector<std::shared_ptr<Component>> list;
  TakeSnapshot(list);
  BusyScope walking;
  ForEachComponent(list, [](Component* c) { c->OnApplicationQuit(); });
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
