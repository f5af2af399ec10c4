#pragma once
// The world: the roots of the current scene, the frame loop and the queues
// that give the lifecycle its order.
//
// One Step(dt): pending Start hooks, FixedUpdate for every 0.02 s step game
// time has reached, Update, routines, scheduled calls, LateUpdate, then the
// destroy queue is flushed and the end-of-frame calls run.
//
// Hooks may change the tree in any way while the engine walks it: every walk
// works on a list of strong references taken before the first hook and checks
// each object again before calling it. What cannot be made safe is refused with
// one error line: a frame step (or a reset) asked for from inside a hook.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Node.h"

namespace engine {

/// The running scene graph and its frame loop (one per process).
class World {
 public:
  /// The process-wide world.
  static World& Get();

  /// Advances one frame of dt real seconds; game time moves by at most Time::maximumDeltaTime() of it, scaled.
  /// Refused, with an error, from inside a hook.
  void Step(float dt);
  /// Root nodes of the scene, in order.
  const std::vector<std::shared_ptr<Node>>& Roots() const { return roots; }
  /// First active node with this name anywhere in the scene (depth first).
  Node* FindGlobal(std::string_view name) const;
  /// Node by path from the scene roots ("Canvas/Panel/OK").
  Node* FindPath(std::string_view path) const;
  /// Destroys every root not kept across loads (the scene is replaced).
  void ClearScene();
  /// Destroys everything, kept nodes too, and resets the clock (tests, quit). Refused from inside a hook.
  void Reset();
  /// Whether the engine is walking the tree right now (a frame step, an activation, a destruction).
  bool Busy() const { return busy > 0; }
  /// Marks the engine busy for as long as it lives.
  class BusyScope {
   public:
    BusyScope() { ++Get().busy; }
    ~BusyScope() { --Get().busy; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
  };
  /// Sends focus, pause and quit to every active component.
  void SendFocus(bool focus);
  void SendPause(bool paused);
  void SendQuit();
  /// Number of live nodes (for the dump and tests).
  int NodeCount() const;
  /// Engine use: appends a detached node as a root, without hooks.
  void AdoptRoot(std::shared_ptr<Node> node) { roots.push_back(std::move(node)); }
  /// Runs fn at the end of the current frame, after the destroy queue.
  void AtEndOfFrame(std::function<void()> fn);
  /// Runs fn after every fixed step, once its FixedUpdate hooks have run (the trigger check); kept
  /// across Reset, for engine facilities that hook in once per process.
  void AfterFixedStep(std::function<void()> fn) { afterFixedStep.push_back(std::move(fn)); }

 private:
  friend class Node;
  friend class Component;
  friend void Destroy(Node*);
  friend void Destroy(Component*);
  friend void DestroyImmediate(Node*);
  World() = default;
  void Register(Component* c);
  void Unregister(Component* c);
  void QueueStart(Component* c);
  void Flush();
  void TakeSnapshot(std::vector<std::shared_ptr<Component>>& out);
  template <class F>
  static void ForEachComponent(const std::vector<std::shared_ptr<Component>>& list, F&& f);

  std::vector<std::shared_ptr<Node>> roots;
  std::vector<Handle<Component>> live;  // every component, for the frame hooks
  std::vector<Handle<Component>> pendingStart;
  std::vector<Handle<Node>> destroyQueue;
  std::vector<Handle<Component>> destroyComponents;
  std::vector<std::function<void()>> endOfFrame;
  std::vector<std::function<void()>> afterFixedStep;
  std::vector<std::shared_ptr<Component>> scratch;  // the frame's snapshot (kept for its capacity)
  int busy = 0;
};

}  // namespace engine
