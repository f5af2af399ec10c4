#pragma once
// The native bridge. Native classes are looked up by name and their static
// methods called by name with boxed arguments; on the desktop the game
// registers stand-ins under the names the phone SDKs use. Native code talks
// back with text messages addressed to a scene node by name and to a handler
// by name; they may be sent from any thread, are queued, and are delivered on
// the main thread once per frame (before Update). A message whose node is gone,
// inactive or queued for destruction by then is dropped with an information line.
#include <memory>
#include <string>

#include "platform/native/NativeValue.h"

namespace engine {

/// A native class: its static methods are called by name.
class NativeClass {
 public:
  virtual ~NativeClass() = default;
  /// Calls a static method by name with boxed arguments; the boxed answer.
  virtual NativeValue CallStatic(const std::string& method, const NativeArgs& args) = 0;
  /// Reads a static field by name; nothing when the class has no such field.
  virtual NativeValue GetStatic(const std::string& /*field*/) { return {}; }
};

/// Process-wide registry of native classes and the queue of native messages.
class Native {
 public:
  /// Registers (or replaces) the class answering to a name.
  static void RegisterClass(const std::string& name, std::shared_ptr<NativeClass> cls);
  /// Removes the class of that name; nothing when none is registered.
  static void UnregisterClass(const std::string& name);
  /// The class of that name; nullptr (with an information line) when there is none.
  static std::shared_ptr<NativeClass> FindClass(const std::string& name);
  /// Removes every class and every queued message (tests, a fresh process).
  static void Reset();

  /// Queues a text for the handler of the node with that name; safe from any thread. At most kMaxQueued
  /// messages wait; a further one is dropped with an error.
  static void SendMessage(const std::string& nodeName, const std::string& handler, const std::string& text);
  /// Delivers every message queued before this call, oldest first; messages sent meanwhile wait for the
  /// next delivery. Runs once per frame on its own; tests may call it.
  static void DeliverPending();
  /// Messages waiting for delivery.
  static int QueuedCount();
  /// How many messages may wait at once.
  static constexpr int kMaxQueued = 4096;
};

}  // namespace engine
