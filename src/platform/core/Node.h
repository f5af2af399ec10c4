#pragma once
// Nodes: the scene graph. A node has a name, a tag, an active flag, a local
// transform, ordered children and components. Nodes are owned by their parent
// (or by the world when they are roots); everyone else holds Handle<Node>.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Affine.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Invariant.h"
#include "platform/core/Math.h"

namespace engine {

class World;

/// One node of the scene graph.
class Node : public Object, public std::enable_shared_from_this<Node> {
 public:
  /// Creates a root node in the world (active, no components).
  static Node* Create(const std::string& name);
  ~Node() override;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  std::string name;
  std::string tag;

  /// The position in the parent's space.
  const Vec3& LocalPosition() const { return localPosition; }
  /// Moves the node in its parent's space.
  void SetLocalPosition(Vec3 p);
  /// Euler angles in degrees (2D turns about z).
  const Vec3& LocalRotation() const { return localRotation; }
  /// Turns the node in its parent's space.
  void SetLocalRotation(Vec3 degrees);
  /// The scale in the parent's space.
  const Vec3& LocalScale() const { return localScale; }
  /// Scales the node in its parent's space.
  void SetLocalScale(Vec3 s);
  /// A number that changes whenever the node's world transform may have changed: its own local
  /// values, an ancestor's, or its place in the tree. Equal numbers mean the very same transform.
  /// Reading it brings the kept transform up to date, so that the next move is seen (a move of a node
  /// already out of date marks nothing below it).
  uint64_t WorldVersion() const {
    if (stale) Refresh();
    return worldVersion;
  }
  /// Counts one more watcher of this node's world transform (Unwatch takes one away). Whoever keeps
  /// a list of watched nodes can skip it while WatchedMoves stays the same.
  void Watch() { ++watchers; }
  /// Takes one watcher away.
  void Unwatch() {
    if (watchers > 0) --watchers;
  }
  /// How many times a watched node's world transform has been marked changed, over all nodes.
  static uint64_t WatchedMoves();
  /// Whether a subtree is being switched off or destroyed right now: nodes already count as
  /// inactive while some of their components have not yet heard OnDisable.
  static bool SwitchingOff();

  /// The node's own active flag.
  bool ActiveSelf() const { return activeSelf; }
  /// Active and every ancestor active (a node being destroyed counts as inactive).
  bool ActiveInHierarchy() const;
  /// Whether this node or an ancestor is being destroyed (DestroyImmediate has begun on it).
  bool Dying() const;
  /// Whether Destroy() has queued this node or a node above it (it goes at the end of the frame).
  bool DestroyQueued() const;
  /// Switches the node on or off; components hear OnEnable / OnDisable.
  void SetActive(bool on);

  /// The parent, or nullptr for a root.
  Node* Parent() const { return parent; }
  /// Children in order.
  const std::vector<std::shared_ptr<Node>>& Children() const { return children; }
  /// Number of children.
  int ChildCount() const { return static_cast<int>(children.size()); }
  /// Child by index, nullptr outside the range.
  Node* Child(int index) const;
  /// Index among the parent's children (or the world's roots).
  int SiblingIndex() const;
  /// Moves the node to another place among its siblings.
  void SetSiblingIndex(int index);
  /// Moves the node under a new parent (nullptr: to the roots). With worldPositionStays
  /// the world position is kept; otherwise the local values are. Refused (with an error)
  /// for a node being destroyed and under a node being destroyed.
  void SetParent(Node* newParent, bool worldPositionStays = false);
  /// Child by path "A/B/C" below this node; nullptr when absent.
  Node* Find(std::string_view path) const;
  /// Path from the scene root, names joined by "/".
  std::string Path() const;

  /// Position in world space: x and y through the parents' full transforms (rotation and scale);
  /// z adds the parents' z positions scaled by their z scales. Kept until something moves.
  Vec3 WorldPosition() const;
  /// Sets the world position (under a parent that cannot be undone, a zero scale, the axis becomes 0).
  void SetWorldPosition(Vec3 p);
  /// Scale in world space: the product of the local scales up to the root (rotation left out).
  Vec3 WorldScale() const;
  /// Rotation about z in world space: the angles up to the root added, in degrees.
  float WorldRotation() const;
  /// The local transform in 2D: translate * rotate(z) * scale.
  Affine LocalMatrix() const;
  /// Local space to world space in 2D (the parent's world matrix times the local one). Each node
  /// keeps its own until it or an ancestor moves, turns, scales or changes parent.
  Affine WorldMatrix() const;
  /// World space to local space in 2D; the identity when a scale is zero.
  Affine WorldToLocalMatrix() const { return WorldMatrix().Inverse(); }
  /// A point of this node's local space in world space.
  Vec3 TransformPoint(Vec3 local) const;
  /// A world point in this node's local space (z 0 when the z scale is zero).
  Vec3 InverseTransformPoint(Vec3 world) const;

  /// Adds a component created in place; Awake and OnEnable run at once when the node is active.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = Component::Make<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c), true);
    return raw;
  }
  /// Adds an already created component; with runHooks false the caller runs the hooks later.
  /// A component that sits on a node already (or was destroyed) is refused with an error.
  void Attach(std::shared_ptr<Component> c, bool runHooks);
  /// First component of type T on this node.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
    return nullptr;
  }
  /// First component of type T on this node or below (depth first, inactive nodes included).
  template <class T>
  T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children)
      if (auto* t = ch->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  /// Every component of type T on this node and below, in tree order.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out) const {
    for (auto& c : components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    for (auto& ch : children) ch->GetComponentsInChildren<T>(out);
  }
  /// Every component on this node.
  const std::vector<std::shared_ptr<Component>>& Components() const { return components; }
  /// Removes a component at the end of the frame.
  void RemoveComponent(Component* c);

  /// A weak handle to this node.
  Handle<Node> Self() { return Handle<Node>(shared_from_this()); }
  /// Keeps the node (a root) when the scene is replaced.
  void DontDestroyOnLoad();
  /// Whether DontDestroyOnLoad was called on this node or a root above it.
  bool KeptAcrossLoads() const;

  // Engine use (template building): no lifecycle hooks run.
  /// Appends a detached node as the last child.
  void AdoptChild(std::shared_ptr<Node> child);
  /// Sets the active flag without running hooks.
  void SetActiveQuiet(bool on) { activeSelf = on; }
  /// Components of the active part of this subtree, in tree order.
  void CollectActiveComponents(std::vector<Component*>& out) { CollectAwake(out); }

 private:
  friend class World;
  friend class Component;
  friend class Template;
  friend struct TemplateBuilder;
  friend void Destroy(Node*);
  friend void DestroyImmediate(Node*);
  Node() = default;
  void PropagateActive(bool wasActive);
  void CollectAwake(std::vector<Component*>& out);
  void CollectActivePart(std::vector<Component*>& out, bool inactiveToo = false);
  std::shared_ptr<Node> DetachFromOwner();
  // Marks the world transforms of this subtree out of date (a local value or the parent changed).
  void Moved();
  // Brings the kept world transform up to date, ancestors first.
  void Refresh() const;

  bool activeSelf = true;
  bool keepAcrossLoads = false;
  bool pendingDestroy = false;
  bool dying = false;  // DestroyImmediate has begun on this node
  Node* parent = nullptr;
  Vec3 localPosition;
  Vec3 localRotation;  // Euler angles in degrees; 2D uses z
  Vec3 localScale{1, 1, 1};
  // The world transform, kept while stale is false. A stale node's descendants are all stale, so
  // marking stops at a stale node, and bringing a node up to date brings its ancestors first.
  mutable bool stale = true;
  mutable Affine world;
  mutable float worldZ = 0;       // this node's local z = 0 in world space
  mutable float worldZScale = 1;  // what one local z unit is in world space
  uint64_t worldVersion = 0;
  int watchers = 0;
  std::vector<std::shared_ptr<Node>> children;
  std::vector<std::shared_ptr<Component>> components;
};

/// Queues the node for destruction at the end of the frame.
void Destroy(Node* node);
/// Queues the component for destruction at the end of the frame.
void Destroy(Component* component);
/// Destroys the node now: OnDisable of its active part (parents first), then OnDestroy
/// (children first), siblings first to last in both. Safe from any hook, also on a node
/// whose destruction is already running (then it does nothing).
void DestroyImmediate(Node* node);

}  // namespace engine
