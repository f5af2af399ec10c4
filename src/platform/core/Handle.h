#pragma once
// Weak handles: how everything outside the scene holds nodes and components.
// A handle reads as empty once its object is destroyed, so "does the node still
// exist" is one test and a destroyed listener can never be reached through it.
#include <memory>

namespace engine {

/// Something the engine can destroy: nodes and components.
class Object {
 public:
  virtual ~Object() = default;
  /// True once the object has been destroyed (immediately or at the end of a frame).
  bool IsDestroyed() const { return destroyed; }

 protected:
  friend class World;
  friend class Node;
  friend void DestroyImmediate(class Node*);
  bool destroyed = false;
};

/// A weak reference to a node or component.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  explicit Handle(const std::shared_ptr<T>& p) : ptr(p), raw(p.get()) {}
  template <class U>
  Handle(const Handle<U>& other) : ptr(other.Weak()), raw(other.raw) {}

  /// The object, or nullptr when it is gone or destroyed. The game runs on one thread, so an object
  /// whose owner has not let go is alive: no strong reference is taken (and dropped) to ask.
  T* Get() const {
    if (!raw || ptr.expired()) return nullptr;
    return raw->IsDestroyed() ? nullptr : raw;
  }
  /// A strong reference for the duration of a call; empty when gone.
  std::shared_ptr<T> Lock() const {
    auto s = ptr.lock();
    return s && !s->IsDestroyed() ? s : nullptr;
  }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return !ptr.owner_before(o.ptr) && !o.ptr.owner_before(ptr); }
  const std::weak_ptr<T>& Weak() const { return ptr; }
  /// Forgets the object.
  void Reset() {
    ptr.reset();
    raw = nullptr;
  }

 private:
  template <class U>
  friend class Handle;
  std::weak_ptr<T> ptr;
  T* raw = nullptr;  // what ptr points to, read only while ptr has not expired
};

}  // namespace engine
