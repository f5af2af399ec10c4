#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/Time.h"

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

void World::TakeSnapshot() {
  // One snapshot per frame: components made during the frame start on the next one anyway,
  // and the snapshot keeps everything it holds alive while hooks destroy things.
  scratch.clear();
  size_t w = 0;
  for (size_t i = 0; i < live.size(); ++i) {
    if (auto s = live[i].Lock()) {
      scratch.push_back(std::move(s));
      if (w != i) live[w] = std::move(live[i]);
      ++w;
    }
  }
  live.resize(w);
}

template <class F>
void World::ForEachComponent(F&& f) {
  for (auto& c : scratch)
    if (!c->destroyed && c->enabledState && c->node && c->started) f(c.get());
}

void World::Step(float dt) {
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
    ForEachComponent([](Component* c) { c->FixedUpdate(); });
    for (size_t i = 0; i < afterFixedStep.size(); ++i) afterFixedStep[i]();
  }
  Time::EndFixedSteps();
  ForEachComponent([](Component* c) { c->Update(); });
  ForEachComponent([](Component* c) {
    if (!c->routines.empty()) c->StepRoutines();
    if (!c->destroyed && c->enabledState && !c->invokes.empty()) c->StepInvokes();
  });
  ForEachComponent([](Component* c) { c->LateUpdate(); });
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
      c->destroyed = true;
      if (c->awoken) c->OnDestroy();
      if (Node* n = c->node) {
        auto& list = n->components;
        list.erase(std::remove(list.begin(), list.end(), c), list.end());
      }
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

void World::SendFocus(bool focus) {
  TakeSnapshot();
  ForEachComponent([focus](Component* c) { c->OnApplicationFocus(focus); });
  scratch.clear();
}
void World::SendPause(bool paused) {
  TakeSnapshot();
  ForEachComponent([paused](Component* c) { c->OnApplicationPause(paused); });
  scratch.clear();
}
void World::SendQuit() {
  TakeSnapshot();
  ForEachComponent([](Component* c) { c->OnApplicationQuit(); });
  scratch.clear();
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
