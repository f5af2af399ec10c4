/*
 * Holds a table of native classes by name and a queue of text messages for scene nodes.
 * SendMessage only appends under the mutex; DeliverPending, hooked in before the frame's update,
 * takes the whole queue and hands each message to the receivers on the named node. The class table
 * has no lock, so it belongs to the main thread.
 */
#include "platform/native/Native.h"

#include <deque>
#include <map>
#include <mutex>

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/native/NativeReceiver.h"

namespace engine {

namespace {

struct Message {
  std::string node, handler, text;
};

struct State {
  std::map<std::string, std::shared_ptr<NativeClass>> classes;  // main thread only
  std::mutex queueMutex;                                        // guards queue: native threads send
  std::deque<Message> queue;
};

// Built on first use, so a call made during static initialisation still finds it ready.
State& Shared() {
  static State s;
  return s;
}

// The delivery hooks into the frame once per process, before anything can be sent.
const bool installed = [] {
  World::Get().BeforeUpdate(&Native::DeliverPending);
  return true;
}();

void Deliver(const Message& m) {
  Node* node = World::Get().FindGlobal(m.node);
  if (!node || node->DestroyQueued()) {
    Log::Info("Native: message for '" + m.node + "." + m.handler + "' dropped: no such node");
    return;
  }
  // The handlers may destroy the node or its components: walk a copy and check each one again.
  std::vector<std::shared_ptr<Component>> components = node->Components();
  bool handled = false;
  for (auto& c : components) {
    // An earlier handler in this loop may have destroyed this component or its node.
    if (c->IsDestroyed() || !c->GetNode() || c->GetNode()->DestroyQueued()) continue;
    auto* receiver = dynamic_cast<NativeReceiver*>(c.get());
    // A true answer does not end the loop: two components that both know the handler both run it.
    if (receiver && receiver->ReceiveNativeMessage(m.handler, m.text)) handled = true;
  }
  if (!handled) Log::Error("Native: node '" + m.node + "' has no handler '" + m.handler + "'");
}

}  // namespace

void Native::RegisterClass(const std::string& name, std::shared_ptr<NativeClass> cls) {
  (void)installed;
  Shared().classes[name] = std::move(cls);
}

void Native::UnregisterClass(const std::string& name) {
  Shared().classes.erase(name);
}

std::shared_ptr<NativeClass> Native::FindClass(const std::string& name) {
  auto& classes = Shared().classes;
  auto it = classes.find(name);
  // A null pointer registered under a name counts as no class.
  if (it == classes.end() || !it->second) {
    Log::Info("Native: no class " + name);
    return nullptr;
  }
  return it->second;
}

void Native::Reset() {
  State& s = Shared();
  s.classes.clear();
  std::lock_guard lock(s.queueMutex);
  s.queue.clear();
}

void Native::SendMessage(const std::string& nodeName, const std::string& handler, const std::string& text) {
  State& s = Shared();
  std::lock_guard lock(s.queueMutex);
  // With 4096 waiting, the next message is dropped and the older ones stay.
  if (static_cast<int>(s.queue.size()) >= kMaxQueued) {
    Log::Error("Native: " + std::to_string(kMaxQueued) + " messages wait already; '" + nodeName + "." + handler +
               "' dropped");
    return;
  }
  s.queue.push_back({nodeName, handler, text});
}

void Native::DeliverPending() {
  State& s = Shared();
  std::deque<Message> batch;
  {
    std::lock_guard lock(s.queueMutex);
    // The lock covers only the swap, so a handler may call SendMessage without deadlock; its
    // message lands in the emptied queue and waits for the next delivery.
    batch.swap(s.queue);
  }
  for (const Message& m : batch) Deliver(m);
}

int Native::QueuedCount() {
  State& s = Shared();
  std::lock_guard lock(s.queueMutex);
  return static_cast<int>(s.queue.size());
}

}  // namespace engine
