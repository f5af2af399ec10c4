#pragma once
// Base of the single-instance scene components. Registration happens in the
// base's own creation hook, which no subclass can replace: a subclass names its
// rule in the template arguments and puts any further creation work in OnAwake.
// The base rule: the object being created becomes Instance; no duplicate check,
// no keep-alive, the last created wins.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Node.h"

/// How a single-instance component takes the slot when it is created.
enum class SingleRule {
  /// Takes the slot, replacing any earlier instance (the base rule).
  LastWins,
  /// Takes the slot only while it is empty; a later copy stays but is not the instance.
  FirstWins,
  /// Takes the slot while it is empty; a later copy destroys its own node.
  FirstWinsCopyLeaves,
};

/// When the node of a single instance is kept across scene loads.
enum class SingleKeep {
  /// Never by the base (the subclass may still keep it).
  Never,
  /// When this object took the slot on creation.
  WhenTaken,
  /// Always, even for a copy that removes itself.
  Always,
};

template <class T, SingleRule Rule = SingleRule::LastWins, SingleKeep Keep = SingleKeep::Never>
class YaSingleMono : public engine::Component {
 public:
  /// The registered instance, or nullptr when none is alive.
  static T* Instance() { return slot.Get(); }
  /// Registers obj as the instance (engine and tests).
  static void SetInstance(T* obj) { slot = obj ? obj->template Self<T>() : engine::Handle<T>(); }

 protected:
  /// Registers by the class's rule, then runs OnAwake unless this copy removed itself.
  void Awake() final {
    if (Register()) OnAwake();
  }
  /// The subclass's own creation work; Instance is already settled when it runs.
  virtual void OnAwake() {}

 private:
  // Applies the rule; false when this object is a copy that destroyed its own node.
  bool Register() {
    T* self = static_cast<T*>(this);
    bool took = false;
    bool leaves = false;
    if (Rule == SingleRule::LastWins || !Instance()) {
      SetInstance(self);
      took = true;
    } else if (Rule == SingleRule::FirstWinsCopyLeaves && Instance() != self) {
      engine::Destroy(GetNode());
      leaves = true;
    }
    if (Keep == SingleKeep::Always || (Keep == SingleKeep::WhenTaken && took)) GetNode()->DontDestroyOnLoad();
    return !leaves;
  }

  static inline engine::Handle<T> slot;
};
