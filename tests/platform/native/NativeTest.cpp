// The native bridge: classes by name, static and instance calls with boxed
// values, and text messages from native code delivered once per frame on the
// main thread to a named handler of a named node, including what a handler may
// do to the tree while the messages of a frame are delivered.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/native/Native.h"
#include "platform/native/NativeReceiver.h"

using namespace engine;

namespace {

// What the handlers received, in order of delivery. The sending thread in these tests only queues
// and never touches it, so it needs no lock.
std::vector<std::string> heard;

// Answers "echo" with its arguments described, "sum" with the sum of two integers.
class EchoObject : public NativeObject {
 public:
  NativeValue Call(const std::string& method, const NativeArgs& args) override {
    // The size check guards the indexing; "sum" with another count falls through to the empty
    // value at the end.
    if (method == "sum" && args.size() == 2) return NativeInt(args[0]) + NativeInt(args[1]);
    if (method == "echo") {
      std::string out;
      for (const auto& a : args) out += DescribeNative(a) + ";";
      return out;
    }
    return {};
  }
};

class EchoClass : public NativeClass {
 public:
  std::shared_ptr<EchoObject> instance = std::make_shared<EchoObject>();
  NativeValue CallStatic(const std::string& method, const NativeArgs&) override {
    if (method == "getInstance") return std::shared_ptr<NativeObject>(instance);
    return {};
  }
};

// Takes "Hear" (records), "Die" (destroys its node) and "DieNow" (destroys its node at once).
class Listener : public Component, public NativeReceiver {
 public:
  std::string label = "a";
  bool ReceiveNativeMessage(const std::string& handler, const std::string& text) override {
    if (handler == "Hear") {
      heard.push_back(label + ":" + text);
      return true;
    }
    if (handler == "Die") {
      heard.push_back(label + ":die");
      // The node is only queued here and stays in the tree until later in the frame, so delivery
      // has to notice the mark.
      Destroy(GetNode());
      return true;
    }
    if (handler == "DieNow") {
      heard.push_back(label + ":dienow");
      // The record comes first, because this component goes with its node during the call; nothing
      // of it may be used afterwards.
      DestroyImmediate(GetNode());
      return true;
    }
    return false;
  }
};

class NativeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    Native::Reset();
    heard.clear();
  }
  void TearDown() override {
    World::Get().Reset();
    Native::Reset();
  }
  static Listener* MakeListener(const std::string& node, const std::string& label) {
    auto* l = Node::Create(node)->AddComponent<Listener>();
    l->label = label;
    return l;
  }
};

TEST_F(NativeTest, ClassesAreFoundByNameAndCalledWithBoxedValues) {
  EXPECT_EQ(Native::FindClass("com.example.Echo"), nullptr);
  auto cls = std::make_shared<EchoClass>();
  Native::RegisterClass("com.example.Echo", cls);
  auto found = Native::FindClass("com.example.Echo");
  ASSERT_EQ(found, cls);
  auto object = NativeObjectOf(found->CallStatic("getInstance", {}));
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(NativeInt(object->Call("sum", {2, 40})), 42);
  // Each value is followed by a semicolon, the last one too; 2.5 prints with six decimals and the
  // empty value as null.
  EXPECT_EQ(NativeString(object->Call("echo", {1, 2.5, true, std::string("x"), NativeValue{}})),
            "int 1;double 2.500000;bool true;string \"x\";null;");
  // A method the object does not have answers nothing; reading it as another kind gives the fallback.
  NativeValue none = object->Call("missing", {});
  EXPECT_TRUE(std::holds_alternative<std::monostate>(none));
  EXPECT_FALSE(NativeBool(none));
  EXPECT_EQ(NativeString(none, "fb"), "fb");
  // An integer does widen to a double, unlike the mismatched kinds above.
  EXPECT_EQ(NativeDouble(NativeValue{3}), 3.0);
  Native::UnregisterClass("com.example.Echo");
  EXPECT_EQ(Native::FindClass("com.example.Echo"), nullptr);
}

TEST_F(NativeTest, MessagesWaitForTheFrameAndArriveInOrder) {
  MakeListener("Bridge", "a");
  Native::SendMessage("Bridge", "Hear", "one");
  Native::SendMessage("Bridge", "Hear", "two");
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(Native::QueuedCount(), 2);
  World::Get().Step(0.02f);
  EXPECT_EQ(heard, (std::vector<std::string>{"a:one", "a:two"}));
  EXPECT_EQ(Native::QueuedCount(), 0);
}

TEST_F(NativeTest, MessagesFromAnotherThreadArriveOnTheFrame) {
  MakeListener("Bridge", "a");
  std::thread sender([] {
    for (int i = 0; i < 100; ++i) Native::SendMessage("Bridge", "Hear", std::to_string(i));
  });
  // Joining first puts all 100 messages in the queue before the frame; otherwise the count would
  // depend on timing.
  sender.join();
  World::Get().Step(0.02f);
  ASSERT_EQ(heard.size(), 100u);
  EXPECT_EQ(heard.front(), "a:0");
  EXPECT_EQ(heard.back(), "a:99");
}

TEST_F(NativeTest, UndeliverableMessagesAreDropped) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
  };
  // A Listener that would record "x" exists in the inactive and queued cases, so an empty list
  // there shows that delivery refused it rather than found nobody.
  const std::vector<Case> cases{
      {"no node of that name", [] {}},
      {"node inactive", [] { MakeListener("Bridge", "a")->GetNode()->SetActive(false); }},
      {"node destroyed at once", [] { DestroyImmediate(MakeListener("Bridge", "a")->GetNode()); }},
      {"node queued for destruction this frame", [] { Destroy(MakeListener("Bridge", "a")->GetNode()); }},
      {"parent queued for destruction",
       [] {
         Node* parent = Node::Create("Parent");
         Node* child = Node::Create("Bridge");
         child->AddComponent<Listener>();
         child->SetParent(parent);
         // Only the parent is queued, so the child's own state does not reveal that it is going;
         // its ancestors must count too.
         Destroy(parent);
       }},
  };
  for (const auto& c : cases) {
    World::Get().Reset();
    heard.clear();
    c.arrange();
    Native::SendMessage("Bridge", "Hear", "x");
    // Delivering without a step catches nodes while they are still waiting to be destroyed. The
    // step afterwards shows that the message was dropped, not held back for a later frame.
    Native::DeliverPending();
    EXPECT_TRUE(heard.empty()) << c.what;
    World::Get().Step(0.02f);
    EXPECT_TRUE(heard.empty()) << c.what;
  }
}

TEST_F(NativeTest, AnUnknownHandlerReachesNoOne) {
  MakeListener("Bridge", "a");
  Native::SendMessage("Bridge", "Nope", "x");
  // Sent after the unknown one to show that a message nobody takes does not block the queue.
  Native::SendMessage("Bridge", "Hear", "after");
  World::Get().Step(0.02f);
  EXPECT_EQ(heard, (std::vector<std::string>{"a:after"}));
}

TEST_F(NativeTest, AHandlerThatDestroysItsNodeDropsTheRestOfTheFrame) {
  // "Die" leaves the node in the tree while "late" is handled and "DieNow" has already removed it,
  // so two different states must give the same result.
  for (const char* how : {"Die", "DieNow"}) {
    World::Get().Reset();
    heard.clear();
    MakeListener("Bridge", "a");
    Native::SendMessage("Bridge", how, "");
    Native::SendMessage("Bridge", "Hear", "late");
    World::Get().Step(0.02f);
    ASSERT_EQ(heard.size(), 1u) << how;
    EXPECT_EQ(World::Get().FindGlobal("Bridge"), nullptr) << how;
  }
}

TEST_F(NativeTest, AHandlerThatDestroysItsNodeSkipsItsSiblingComponents) {
  Node* n = Node::Create("Bridge");
  n->AddComponent<Listener>()->label = "first";
  n->AddComponent<Listener>()->label = "second";
  // The first component removes the node while its components are being offered the message, so
  // going on to "second" would touch a destroyed object.
  Native::SendMessage("Bridge", "DieNow", "");
  World::Get().Step(0.02f);
  EXPECT_EQ(heard, (std::vector<std::string>{"first:dienow"}));
}

TEST_F(NativeTest, AMessageSentByAHandlerWaitsForTheNextFrame) {
  class Relay : public Component, public NativeReceiver {
   public:
    bool ReceiveNativeMessage(const std::string& handler, const std::string& text) override {
      if (handler != "Relay") return false;
      heard.push_back("relay:" + text);
      // Each delivery queues another message, so delivering it in the same frame would never end.
      // After two frames "m++" is still queued, and teardown drops it.
      Native::SendMessage("Bridge", "Relay", text + "+");
      return true;
    }
  };
  Node::Create("Bridge")->AddComponent<Relay>();
  Native::SendMessage("Bridge", "Relay", "m");
  World::Get().Step(0.02f);
  EXPECT_EQ(heard, (std::vector<std::string>{"relay:m"}));
  World::Get().Step(0.02f);
  EXPECT_EQ(heard, (std::vector<std::string>{"relay:m", "relay:m+"}));
}

TEST_F(NativeTest, TheQueueIsBounded) {
  // No node takes these, yet the frame must still empty the queue. The last 10 sends go over the
  // limit and must not raise the count.
  for (int i = 0; i < Native::kMaxQueued + 10; ++i) Native::SendMessage("Bridge", "Hear", "x");
  EXPECT_EQ(Native::QueuedCount(), Native::kMaxQueued);
  World::Get().Step(0.02f);
  EXPECT_EQ(Native::QueuedCount(), 0);
}

}  // namespace
