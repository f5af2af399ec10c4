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
  explicit Handle(const std::shared_ptr<T>& p) : ptr(p) {}
  template <class U>
  Handle(const Handle<U>& other) : ptr(other.Weak()) {}

  /// The object, or nullptr when it is gone or destroyed.
  T* Get() const {
    if (auto s = ptr.lock()) return s->IsDestroyed() ? nullptr : s.get();
    return nullptr;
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
  void Reset() { ptr.reset(); }

 private:
  std::weak_ptr<T> ptr;
};

}  // namespace engine
