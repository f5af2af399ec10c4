#pragma once
// Components: behaviour attached to a node. The engine calls the hooks from
// non-virtual code in a fixed order, so no subclass has to call its base:
//   Awake (on creation, once every component of the new tree exists), OnEnable,
//   Start (before the first Update), Update / LateUpdate every frame,
//   FixedUpdate every 0.02 s step, OnDisable, OnDestroy.
// The rules that follow from it (docs/engine-lifecycle.md has them all):
//   - Awake runs once, when the node is first active, also for a disabled component;
//     OnEnable, Start and the frame hooks only while enabled on an active node.
//   - Switching a component off (SetEnabled(false)) keeps its routines and scheduled
//     calls; deactivating or destroying its node stops its routines, and no routine
//     starts on an inactive node; scheduled calls survive deactivation and end only
//     with CancelInvoke or destruction.
//   - A destroyed component answers as destroyed (GetNode() is nullptr) and its
//     memory lasts until the outermost engine call returns (World.h).
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Node;
class ReadContext;

/// Base of every behaviour on a node.
class Component : public Object, public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  ~Component() override;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  /// The node this component sits on; nullptr once the component is destroyed.
  Node* GetNode() const { return node; }
  /// Whether the component's own enabled flag is on.
  bool Enabled() const { return enabled; }
  /// Switches the component on or off (OnEnable / OnDisable when its node is active);
  /// its routines and scheduled calls keep running either way.
  void SetEnabled(bool on);
  /// Enabled and on an active node.
  bool IsActiveAndEnabled() const;
  /// A weak handle to this component.
  template <class T = Component>
  Handle<T> Self() {
    return Handle<T>(std::static_pointer_cast<T>(shared_from_this()));
  }

  /// Starts a routine owned by this component; it runs at once until its first wait. On an inactive
  /// node it is refused with a logged error (it would never end).
  void StartRoutine(Task<> task);
  /// Ends every routine of this component.
  void StopAllRoutines();
  /// Number of routines still running.
  int RunningRoutines() const { return static_cast<int>(routines.size()); }
  /// Calls fn once after delay seconds of game time; returns the call's id (never 0, unique in the process).
  long long Invoke(std::function<void()> fn, double delay);
  /// Calls fn after delay seconds and then every rate seconds, call k falling due at delay + k * rate
  /// (no drift); a frame that spans several calls makes them all. A rate that is not above 0 (or not finite)
  /// logs and calls once.
  long long InvokeRepeating(std::function<void()> fn, double delay, double rate);
  /// Cancels every scheduled call of this component.
  void CancelInvoke();
  /// Cancels this component's scheduled call with the id; false when it has none by that id.
  bool CancelInvoke(long long id);
  /// Whether a scheduled call is pending.
  bool IsInvoking() const { return !invokes.empty(); }
  /// Whether this component's scheduled call with the id is pending.
  bool IsInvoking(long long id) const;

  // Engine use (template building): run the creation hooks once the tree is complete.
  // Each checks the node again: an earlier hook may have moved, switched off or destroyed it.
  void NotifyAwake() {
    if (IsActiveAndEnabledNode()) RunAwake();
  }
  void NotifyEnable() {
    if (IsActiveAndEnabledNode()) RunEnable();
  }

  /// Engine use: creates a T that knows which frame hooks it overrides, so the frame
  /// skips it in the others (AddComponent and the component registry create through this).
  template <class T, class... Args>
  static std::shared_ptr<T> Make(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    static_cast<Component&>(*c).frameHooks = HooksOf<T>();
    return c;
  }

  /// Reads the component's fields from a template; unknown keys are ignored.
  virtual void Read(const nlohmann::json& fields, ReadContext& ctx);
  /// Writes state for the developer dump (optional).
  virtual void Describe(nlohmann::json& out) const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*focus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Node;
  friend class World;
  friend void DestroyImmediate(Node*);
  struct Routine {
    std::unique_ptr<RoutineState> state;
    std::coroutine_handle<> top;
  };
  struct Scheduled {
    std::function<void()> fn;
    double first;        // game time of the first call
    double rate;         // 0 for a single call
    long long made = 0;  // calls made so far
    long long id = 0;
    double Due() const { return first + static_cast<double>(made) * rate; }
  };
  long long Schedule(std::function<void()> fn, double delay, double rate);
  void RunAwake();
  void RunEnable();
  void RunDisable();
  void RunDeactivate();  // the node went inactive (or is being destroyed)
  void RunStart();
  void StepRoutines();
  // Makes the scheduled calls due by the frame's game time.
  void StepInvokes(double frameTime);
  // Due calls closer than this to the frame's time fire in it (the clock sums float frame times).
  static constexpr double kDueSlack = 1e-6;
  // Whether a scheduled call may be due by the frame's game time; when not, the schedule pass
  // skips the component without looking through its calls.
  bool InvokesMayBeDue(double frameTime) const { return !invokes.empty() && frameTime + kDueSlack >= invokesDue; }
  static void KillRoutine(Routine& r);
  // Which frame hooks a type overrides; a type that hides an override where it cannot be
  // seen counts as overriding it.
  enum FrameHook : uint8_t { kUpdateHook = 1, kLateUpdateHook = 2, kFixedUpdateHook = 4, kEveryFrameHook = 7 };
  template <class T>
  static constexpr uint8_t HooksOf() {
    using Base = void (Component::*)();
    uint8_t m = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Base>; }) m |= kUpdateHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Base>; }) m |= kLateUpdateHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Base>; }) m |= kFixedUpdateHook;
    return m;
  }
  void Resume(RoutineState* st);
  bool IsActiveAndEnabledNode() const;

  Node* node = nullptr;
  bool enabled = true;
  bool awoken = false;
  bool started = false;
  bool enabledState = false;  // OnEnable ran and OnDisable has not
  std::vector<Routine> routines;
  std::vector<Scheduled> invokes;
  // No pending call falls due before this game time. A lower bound: cancelling a call leaves
  // it where it was, and the next look through the calls moves it on.
  double invokesDue = std::numeric_limits<double>::infinity();

  // How the frame walks this component: World keeps one list per frame hook, in
  // registration order, and a list of components with routines or scheduled calls.
  uint8_t frameHooks = kEveryFrameHook;  // unknown types are assumed to override every hook
  bool frameListed = false;              // registered in the world's frame lists
  bool scheduleListed = false;           // in the routines and scheduled calls list
  uint64_t frameSeq = 0;                 // registration order
};

}  // namespace engine
