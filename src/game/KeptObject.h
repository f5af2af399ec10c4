#pragma once
// A pointer to a node or component kept across frames, with the cheapest test
// that it is still the same live object: the raw pointer is used only while a
// weak reference to the same object has not expired and the object has not
// been destroyed. Unlike Handle::Get this locks nothing, so a frame hook can
// ask every step at the price of two loads. What the object must still be
// (on which node, under which parent) is the keeper's own check.
#include <memory>

#include "platform/core/Handle.h"

/// A node or component remembered until it is destroyed.
template <class T>
class KeptObject {
 public:
  /// The kept object, or nullptr when none is kept or it has been destroyed since.
  T* Get() const { return kept && !alive.expired() && !kept->IsDestroyed() ? kept : nullptr; }
  /// What the handle reads (Handle::Get), keeping it: while the handle names the kept object, the
  /// answer costs no lock. Any handle may be passed; one naming another object is read and kept.
  T* Read(const engine::Handle<T>& handle) {
    const auto& named = handle.Weak();
    if (T* k = Get(); k && !named.owner_before(alive) && !alive.owner_before(named)) return k;
    return Reread(handle);
  }
  /// Keeps an object (nullptr forgets); one not owned by the engine is never reported alive.
  void Keep(T* object) {
    kept = object;
    alive =
        object ? std::weak_ptr<const engine::Object>(object->weak_from_this()) : std::weak_ptr<const engine::Object>();
  }

 private:
  // Out of line, so the kept answer stays a few instructions wherever Read is inlined.
  [[gnu::noinline]] T* Reread(const engine::Handle<T>& handle) {
    T* now = handle.Get();
    Keep(now);
    return now;
  }

  T* kept = nullptr;
  std::weak_ptr<const engine::Object> alive;
};
