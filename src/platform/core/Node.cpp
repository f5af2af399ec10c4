#include "platform/core/Node.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace engine {

namespace {
// Depth of the deactivation and destruction walks under way (they may nest through hooks).
int gSwitchingOff = 0;
struct SwitchingOffScope {
  SwitchingOffScope() { ++gSwitchingOff; }
  ~SwitchingOffScope() { --gSwitchingOff; }
  SwitchingOffScope(const SwitchingOffScope&) = delete;
  SwitchingOffScope& operator=(const SwitchingOffScope&) = delete;
};
}  // namespace

bool Node::SwitchingOff() {
  return gSwitchingOff > 0;
}

Node* Node::Create(const std::string& name) {
  std::shared_ptr<Node> n(new Node);
  n->name = name;
  World::Get().roots.push_back(n);
  return n.get();
}

Node::~Node() {
  // Whoever still holds a child or a component of a freed node sees no dangling back-pointer.
  for (auto& ch : children) {
    ch->parent = nullptr;
    ch->Moved();
  }
  for (auto& c : components) c->node = nullptr;
}

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->parent)
    if (!n->activeSelf || n->dying) return false;
  return true;
}

bool Node::Dying() const {
  for (const Node* n = this; n; n = n->parent)
    if (n->dying) return true;
  return false;
}

bool Node::DestroyQueued() const {
  for (const Node* n = this; n; n = n->parent)
    if (n->pendingDestroy) return true;
  return false;
}

void Node::CollectAwake(std::vector<Component*>& out) {
  if (!activeSelf || destroyed || dying) return;
  CollectActivePart(out);
}

void Node::CollectActivePart(std::vector<Component*>& out, bool inactiveToo) {
  // Pre-order, first child first; no hook runs while the list is made. The list holds raw pointers:
  // whatever a later hook destroys stays in memory until the outermost engine call ends.
  std::vector<Node*> stack{this};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    for (auto& c : n->components)
      if (!c->destroyed) out.push_back(c.get());
    for (auto it = n->children.rbegin(); it != n->children.rend(); ++it)
      if (((*it)->activeSelf || inactiveToo) && !(*it)->dying && !(*it)->destroyed) stack.push_back(it->get());
  }
}

// Runs the hooks that a change of hierarchy activity calls for, on this subtree.
// The components are listed first; a hook may then change the tree in
// any way, so each component is checked again just before its hook: only what is
// still on an active node hears Awake and OnEnable, only what is no longer on one
// hears OnDisable.
void Node::PropagateActive(bool wasActive) {
  bool now = ActiveInHierarchy();
  if (now == wasActive) return;
  World::BusyScope busy;
  std::vector<Component*> comps;
  CollectActivePart(comps);
  if (now) {
    // Every Awake (disabled components included) before any OnEnable.
    for (Component* c : comps)
      if (c->IsActiveAndEnabledNode()) c->RunAwake();
    for (Component* c : comps)
      if (c->IsActiveAndEnabledNode()) c->RunEnable();
  } else {
    SwitchingOffScope off;
    for (Component* c : comps)
      if (!c->IsActiveAndEnabledNode()) c->RunDeactivate();
  }
}

void Node::SetActive(bool on) {
  if (on) MT_ALIVE(this, "Node::SetActive(true)");
  if (activeSelf == on || destroyed) return;
  bool was = ActiveInHierarchy();
  activeSelf = on;
  PropagateActive(was);
}

Node* Node::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children[index].get();
}

int Node::SiblingIndex() const {
  const auto& list = parent ? parent->children : World::Get().roots;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void Node::SetSiblingIndex(int index) {
  auto& list = parent ? parent->children : World::Get().roots;
  int cur = SiblingIndex();
  if (cur < 0) return;
  auto self = list[cur];
  list.erase(list.begin() + cur);
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, self);
}

std::shared_ptr<Node> Node::DetachFromOwner() {
  auto& list = parent ? parent->children : World::Get().roots;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == this) {
      auto self = *it;
      list.erase(it);
      return self;
    }
  }
  return nullptr;
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
  MT_ALIVE(this, "Node::SetParent");
  if (newParent == parent || destroyed) return;
  // A node cannot leave (or join) a tree whose destruction has begun: it would escape
  // its OnDestroy, or be freed with the tree without one.
  if (Dying()) {
    Log::Error("Node::SetParent: '" + name + "' is being destroyed; it stays where it is");
    return;
  }
  if (newParent && (newParent->destroyed || newParent->Dying())) {
    Log::Error("Node::SetParent: cannot move '" + name + "' under '" + newParent->name + "', which is being destroyed");
    return;
  }
  for (Node* p = newParent; p; p = p->parent) {
    if (p == this) {
      Log::Error("Node::SetParent: cannot move '" + name + "' under its own descendant");
      return;
    }
  }
  Vec3 worldPos = WorldPosition();
  Vec3 worldScale = WorldScale();
  float worldRotation = WorldRotation();
  bool was = ActiveInHierarchy();
  auto self = DetachFromOwner();
  if (!self) return;
  parent = newParent;
  Moved();
  (newParent ? newParent->children : World::Get().roots).push_back(self);
  if (worldPositionStays) {
    SetWorldPosition(worldPos);
    Vec3 ps = newParent ? newParent->WorldScale() : Vec3{1, 1, 1};
    SetLocalScale({ps.x ? worldScale.x / ps.x : worldScale.x, ps.y ? worldScale.y / ps.y : worldScale.y,
                   ps.z ? worldScale.z / ps.z : worldScale.z});
    SetLocalRotation({localRotation.x, localRotation.y, worldRotation - (newParent ? newParent->WorldRotation() : 0)});
  }
  PropagateActive(was);
}

Node* Node::Find(std::string_view path) const {
  const Node* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (auto& ch : cur->children)
      if (!ch->destroyed && ch->name == part) {
        next = ch.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Node*>(cur);
}

std::string Node::Path() const {
  std::string p = name;
  for (const Node* n = parent; n; n = n->parent) p = n->name + "/" + p;
  return p;
}

Vec3 Node::WorldScale() const {
  Vec3 s = localScale;
  for (const Node* n = parent; n; n = n->parent)
    s = {s.x * n->localScale.x, s.y * n->localScale.y, s.z * n->localScale.z};
  return s;
}

float Node::WorldRotation() const {
  float deg = 0;
  for (const Node* n = this; n; n = n->parent) deg += n->localRotation.z;
  return deg;
}

Affine Node::LocalMatrix() const {
  return Affine::FromTrs({localPosition.x, localPosition.y}, localRotation.z, {localScale.x, localScale.y});
}

namespace {

// Scratch lists for the transform walks, reused so that a warm walk allocates nothing. Neither walk
// calls outside code, so one list each per thread serves.
std::vector<const Node*>& ChainScratch() {
  thread_local std::vector<const Node*> chain;
  return chain;
}
std::vector<Node*>& MarkScratch() {
  thread_local std::vector<Node*> stack;
  return stack;
}

uint64_t watchedMoves = 0;

}  // namespace

uint64_t Node::WatchedMoves() {
  return watchedMoves;
}

void Node::SetLocalPosition(Vec3 p) {
  localPosition = p;
  Moved();
}

void Node::SetLocalRotation(Vec3 degrees) {
  localRotation = degrees;
  Moved();
}

void Node::SetLocalScale(Vec3 s) {
  localScale = s;
  Moved();
}

void Node::Moved() {
  // A stale node's subtree is stale already (nothing below it was brought up to date since).
  if (stale) return;
  std::vector<Node*>& stack = MarkScratch();
  stack.clear();
  stack.push_back(this);
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    n->stale = true;
    ++n->worldVersion;
    if (n->watchers) ++watchedMoves;
    for (auto& ch : n->children)
      if (!ch->stale) stack.push_back(ch.get());
  }
}

void Node::Refresh() const {
  if (!stale) return;
  // From the highest stale ancestor down: each node's world is its parent's times its local one.
  std::vector<const Node*>& chain = ChainScratch();
  chain.clear();
  for (const Node* n = this; n && n->stale; n = n->parent) chain.push_back(n);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Node* n = *it;
    Affine local = n->LocalMatrix();
    if (const Node* p = n->parent) {
      n->world = p->world * local;
      n->worldZ = p->worldZ + p->worldZScale * n->localPosition.z;
      n->worldZScale = p->worldZScale * n->localScale.z;
    } else {
      n->world = local;
      n->worldZ = n->localPosition.z;
      n->worldZScale = n->localScale.z;
    }
    n->stale = false;
  }
}

Affine Node::WorldMatrix() const {
  Refresh();
  return world;
}

Vec3 Node::WorldPosition() const {
  // The origin's place: the translation of the world matrix, the z of the parents' z transforms.
  Refresh();
  return {world.tx, world.ty, worldZ};
}

void Node::SetWorldPosition(Vec3 p) {
  if (!parent) {
    SetLocalPosition(p);
    return;
  }
  Affine m = parent->WorldMatrix();
  Vec3 pp = parent->WorldPosition();
  Vec3 ps = parent->WorldScale();
  float z = ps.z ? (p.z - pp.z) / ps.z : 0;
  if (m.Invertible()) {
    Vec2 xy = m.Inverse().TransformPoint({p.x, p.y});
    SetLocalPosition({xy.x, xy.y, z});
    return;
  }
  // A parent flattened by a zero scale: solve each axis alone, a zero axis stays at 0.
  SetLocalPosition({ps.x ? (p.x - pp.x) / ps.x : 0, ps.y ? (p.y - pp.y) / ps.y : 0, z});
}

Vec3 Node::TransformPoint(Vec3 local) const {
  Vec2 xy = WorldMatrix().TransformPoint({local.x, local.y});
  return {xy.x, xy.y, WorldPosition().z + local.z * WorldScale().z};
}

Vec3 Node::InverseTransformPoint(Vec3 world) const {
  Affine m = WorldMatrix();
  Vec2 xy = m.Invertible() ? m.Inverse().TransformPoint({world.x, world.y}) : Vec2{};
  float sz = WorldScale().z;
  return {xy.x, xy.y, sz ? (world.z - WorldPosition().z) / sz : 0};
}

void Node::Attach(std::shared_ptr<Component> c, bool runHooks) {
  if (!c) return;
  if (c->node || c->destroyed) {
    Log::Error("Node::Attach: the component already sits on a node (or was destroyed); not added to '" + name + "'");
    return;
  }
  c->node = this;
  components.push_back(c);
  World::Get().Register(c.get());
  if (destroyed) {
    // Added to a node whose destruction has already passed it: it is destroyed with it.
    Log::Error("Node::AddComponent: '" + name + "' has been destroyed; the component is dropped");
    c->destroyed = true;
    return;
  }
  if (runHooks && ActiveInHierarchy()) {
    World::BusyScope call;
    c->RunAwake();
    if (c->IsActiveAndEnabledNode()) c->RunEnable();
  }
}

void Node::AdoptChild(std::shared_ptr<Node> child) {
  MT_INVARIANT(child && !child->parent, "Node::AdoptChild: the child already has a parent");
  child->parent = this;
  child->Moved();
  children.push_back(std::move(child));
}

void Node::RemoveComponent(Component* c) {
  Destroy(c);
}

void Node::DontDestroyOnLoad() {
  Node* root = this;
  while (root->parent) root = root->parent;
  root->keepAcrossLoads = true;
}

bool Node::KeptAcrossLoads() const {
  const Node* root = this;
  while (root->parent) root = root->parent;
  return root->keepAcrossLoads;
}

void Destroy(Node* node) {
  if (!node || node->destroyed || node->pendingDestroy) return;
  node->pendingDestroy = true;
  World::Get().destroyQueue.push_back(node->Self());
}

void Destroy(Component* component) {
  if (!component || component->IsDestroyed()) return;
  World::Get().destroyComponents.push_back(component->Self());
}

void DestroyImmediate(Node* node) {
  if (!node || node->destroyed || node->dying) return;
  World::BusyScope busy;
  SwitchingOffScope off;
  // From here the subtree counts as inactive: a hook can no longer switch it back on,
  // move nodes out of it or into it.
  node->dying = true;
  // OnDisable, parents before children, for whatever is still enabled: the subtree may sit
  // inside a deactivation that has not reached it yet, so inactive nodes are visited too.
  {
    std::vector<Component*> comps;
    node->CollectActivePart(comps, true);
    for (Component* c : comps) c->RunDeactivate();
  }
  // OnDestroy children before parents, siblings first to last. The walk reads each component
  // list by index: a hook may destroy any of them (or add components to them) meanwhile, and
  // nothing it destroys is freed before the outermost engine call ends.
  // Pre-order visiting the last child first, reversed, is children-first with the first
  // sibling first.
  std::vector<Node*> post;
  std::vector<Node*> stack{node};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    for (auto& ch : n->children) stack.push_back(ch.get());
    post.push_back(n);
  }
  std::reverse(post.begin(), post.end());
  for (Node* n : post) {
    for (size_t i = 0; i < n->components.size(); ++i) {
      Component* c = n->components[i].get();
      if (c->destroyed) continue;
      // Still enabled when a hook destroyed an ancestor from inside an outer deactivation.
      c->RunDeactivate();
      if (c->destroyed) continue;
      bool wasAwake = c->awoken;
      c->StopAllRoutines();
      c->CancelInvoke();
      c->destroyed = true;
      if (wasAwake) c->OnDestroy();
      World::Get().Forget(c);
    }
    n->destroyed = true;
  }
  std::shared_ptr<Node> self = node->DetachFromOwner();
  node->parent = nullptr;
  node->Moved();
  // Nothing reaches a destroyed component's node any more: its back-pointer is cleared.
  for (Node* n : post)
    for (auto& c : n->components) {
      MT_INVARIANT(!c->enabledState, "DestroyImmediate: a component stayed enabled through its destruction");
      c->node = nullptr;
    }
  // The subtree's memory waits for the end of the outermost engine call.
  if (self) World::Get().Park(std::move(self));
}

}  // namespace engine
