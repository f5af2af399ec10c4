#pragma once
// Base of the single-instance scene components. The base rule: on creation the
// object being created becomes Instance; no duplicate check, no keep-alive, the
// last created wins. Subclasses that need another rule override Awake.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

template <class T>
class YaSingleMono : public engine::Component {
 public:
  /// The registered instance, or nullptr when none is alive.
  static T* Instance() { return slot.Get(); }
  /// Registers obj as the instance (engine and tests).
  static void SetInstance(T* obj) { slot = obj ? obj->template Self<T>() : engine::Handle<T>(); }

 protected:
  /// The base rule; subclasses that add work call it first.
  void Awake() override { SetInstance(static_cast<T*>(this)); }

 private:
  static inline engine::Handle<T> slot;
};
