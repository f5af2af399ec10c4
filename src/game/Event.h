#pragma once
// A multicast event: listeners attach with Add (or AddFor, tied to an owner
// component) and get a token to detach with. Raise calls them in the order they
// were attached. The same function attached twice runs twice.
//
// Raising is safe against listeners that detach themselves or others, or attach
// new ones: a raise walks the list as it stood when it began, skips whatever was
// detached in the meantime, and leaves new listeners for the next raise.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

template <class... Args>
class Event {
 public:
  /// The listener signature.
  using Listener = std::function<void(Args...)>;

  /// An event with no listeners.
  Event() = default;
  /// Not copyable: tokens belong to one event.
  Event(const Event&) = delete;
  /// Not copyable: tokens belong to one event.
  Event& operator=(const Event&) = delete;

  /// Attaches a listener; returns the token that detaches it.
  int Add(Listener fn) { return Attach(std::move(fn), false, {}); }
  /// Attaches a listener that is skipped and dropped once its owner is destroyed.
  int AddFor(engine::Handle<engine::Component> owner, Listener fn) {
    return Attach(std::move(fn), true, std::move(owner));
  }
  /// Detaches the listener with this token; unknown tokens are ignored.
  void Remove(int token) {
    for (auto it = entries.begin(); it != entries.end(); ++it) {
      if ((*it)->token != token) continue;
      (*it)->removed = true;
      entries.erase(it);
      return;
    }
  }
  /// Detaches every listener (a raise under way skips them too).
  void Clear() {
    for (auto& e : entries) e->removed = true;
    entries.clear();
  }
  /// Calls every listener attached when the raise begins, in attachment order.
  void Raise(Args... args) {
    if (entries.empty()) return;
    auto snapshot = entries;
    for (auto& e : snapshot) {
      if (e->removed) continue;
      if (e->owned && !e->owner) {
        Remove(e->token);
        continue;
      }
      if (e->fn) e->fn(args...);
    }
  }
  /// Number of attached listeners whose owner (if they have one) still exists.
  int Count() const {
    int n = 0;
    for (auto& e : entries)
      if (!e->owned || e->owner) ++n;
    return n;
  }

 private:
  struct Entry {
    int token = 0;
    Listener fn;
    bool owned = false;
    engine::Handle<engine::Component> owner;
    bool removed = false;
  };

  int Attach(Listener fn, bool owned, engine::Handle<engine::Component> owner) {
    auto e = std::make_shared<Entry>();
    e->token = nextToken++;
    e->fn = std::move(fn);
    e->owned = owned;
    e->owner = std::move(owner);
    entries.push_back(std::move(e));
    return entries.back()->token;
  }

  // Shared entries, so a raise's snapshot sees a detach through the removed flag.
  std::vector<std::shared_ptr<Entry>> entries;
  int nextToken = 1;
};
