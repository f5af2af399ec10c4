#pragma once
// The world: the roots of the current scene, the frame loop and the queues
// that give the lifecycle its order.
//
// One Step(dt): pending Start hooks, FixedUpdate for every 0.02 s step game
// time has reached, Update, routines, scheduled calls, LateUpdate, then the
// destroy queue is flushed and the end-of-frame calls run.
//
// Hooks may change the tree in any way while the engine walks it. The frame
// walks plain lists of components, one per hook (a component costs nothing in a
// pass it has no hook for), and checks each component again before calling it.
//
// Nothing is freed under a caller. Every engine entry point (the frame, an
// activation, a destruction, a scene load, a scripted or real pointer event,
// an animator's Play, a tween step ...) holds a BusyScope; what is destroyed
// while one is held runs its hooks and is marked destroyed at once, but its
// memory (nodes, components, routine frames) is parked and released only when
// the outermost scope ends. So a raw pointer stays valid until the outermost
// engine call returns, and a destroyed object answers as destroyed meanwhile.
// What cannot be made safe is refused with one error line: a frame step (or a
// reset) asked for from inside a hook.
#include <cstdint>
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
  /// Whether an engine call is running right now (a frame step, an activation, a destruction ...).
  bool Busy() const { return busy > 0; }
  /// One engine call: marks the engine busy for as long as it lives; when the outermost one ends,
  /// the memory of everything destroyed meanwhile is released.
  class BusyScope {
   public:
    BusyScope() { ++Get().busy; }
    ~BusyScope() {
      World& w = Get();
      if (--w.busy == 0 && w.parked) w.ReleaseParked();
    }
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
  /// Objects destroyed during the running engine call whose memory waits for its end (tests).
  size_t ParkedCount() const { return parkedNodes.size() + parkedComponents.size() + parkedRoutines.size(); }
  /// How many times the world has been reset (a reset drops the end-of-frame calls still queued).
  uint64_t ResetCount() const { return resets; }
  /// Runs fn after every fixed step, once its FixedUpdate hooks have run (the trigger check); kept
  /// across Reset, for engine facilities that hook in once per process.
  void AfterFixedStep(std::function<void()> fn) { afterFixedStep.push_back(std::move(fn)); }
  /// Runs fn once per frame just before the Update hooks; kept across Reset, for engine facilities that
  /// hook in once per process (the native message delivery).
  void BeforeUpdate(std::function<void()> fn) { beforeUpdate.push_back(std::move(fn)); }

 private:
  friend class Node;
  friend class Component;
  friend void Destroy(Node*);
  friend void Destroy(Component*);
  friend void DestroyImmediate(Node*);
  World() = default;
  ~World();
  // The frame lists: every component (for focus, pause and quit), one per frame hook,
  // and the components that have routines or scheduled calls.
  enum Pass { kEveryComponent, kUpdatePass, kLateUpdatePass, kFixedUpdatePass, kSchedulePass, kPassCount };
  // One place in a list; a component that leaves a list leaves a hole (c == nullptr) until the next frame.
  struct Entry {
    uint64_t seq;
    Component* c;
  };
  struct PassList {
    std::vector<Entry> entries;  // in registration order
    size_t holes = 0;
    // Entries before this index were registered before the snapshot; the hook walks stop here
    // (what registers later is appended past it, and entries leave only at a snapshot or a reset).
    size_t bound = 0;
  };
  void Register(Component* c);
  // The component is destroyed or being freed: out of every list.
  void Forget(Component* c);
  // Keeps what was destroyed until the outermost engine call ends (outside one, frees it now).
  void Park(std::shared_ptr<Node> n);
  void Park(std::shared_ptr<Component> c);
  void Park(Component::Routine r);
  void ReleaseParked();
  // The component has a routine or a scheduled call.
  void NoteScheduled(Component* c);
  void QueueStart(Component* c);
  void Flush();
  void TakeSnapshot();
  void Remove(Pass pass, Component* c);
  template <class F>
  void ForEachComponent(Pass pass, F&& f);
  void StepScheduled();

  std::vector<std::shared_ptr<Node>> roots;
  PassList passes[kPassCount];
  uint64_t nextSeq = 1;
  uint64_t frameBound = 1;       // components registered from this one on wait for the next frame
  uint64_t scheduleVersion = 0;  // changes whenever a component joins the schedule list
  int walkDepth = 0;             // walks running (hooks may start another)
  // Destroyed during the running engine call; released when the outermost one ends.
  std::vector<std::shared_ptr<Node>> parkedNodes;
  std::vector<std::shared_ptr<Component>> parkedComponents;
  std::vector<Component::Routine> parkedRoutines;
  bool parked = false;  // something waits in the lists above
  std::vector<Handle<Component>> pendingStart;
  std::vector<Handle<Node>> destroyQueue;
  std::vector<Handle<Component>> destroyComponents;
  std::vector<std::function<void()>> endOfFrame;
  std::vector<std::function<void()>> endOfFrameRunning;  // the calls being made; swapped, so both keep their storage
  std::vector<std::function<void()>> afterFixedStep;
  std::vector<std::function<void()>> beforeUpdate;
  int busy = 0;
  uint64_t resets = 0;
};

}  // namespace engine
