/*
 * Pins down how Event keeps and calls its listeners, above all when the list changes while a Raise
 * is running. Add returns a token that Remove takes back; AddFor instead ties the listener to an
 * engine object's handle, so it drops out when that object is destroyed. The listeners write to a
 * list or a counter, which the tests compare after raising.
 */
#include "game/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/World.h"

namespace {

class EventTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::World::Get().Reset(); }
  void TearDown() override { engine::World::Get().Reset(); }
  std::vector<std::string> calls;
};

TEST_F(EventTest, RaiseCallsListenersInAttachmentOrderWithTheArguments) {
  Event<int, std::string> e;
  e.Add([&](int n, std::string s) { calls.push_back("a" + std::to_string(n) + s); });
  e.Add([&](int n, std::string s) { calls.push_back("b" + std::to_string(n) + s); });
  e.Add([&](int n, std::string s) { calls.push_back("c" + std::to_string(n) + s); });
  e.Raise(7, "x");
  EXPECT_EQ(calls, (std::vector<std::string>{"a7x", "b7x", "c7x"}));
}

TEST_F(EventTest, TheSameFunctionAttachedTwiceRunsTwice) {
  Event<int> e;
  int sum = 0;
  auto fn = [&](int n) { sum += n; };
  e.Add(fn);
  // A token stands for one attachment, not for the function: removing the second leaves the first,
  // so sum goes 5 + 5 = 10, then 15.
  int second = e.Add(fn);
  e.Raise(5);
  EXPECT_EQ(sum, 10);
  e.Remove(second);
  e.Raise(5);
  EXPECT_EQ(sum, 15);
  EXPECT_EQ(e.Count(), 1);
}

TEST_F(EventTest, RaiseWithNoListenerDoesNothing) {
  Event<> e;
  e.Raise();
  EXPECT_EQ(e.Count(), 0);
  int token = e.Add(nullptr);
  e.Raise();  // an empty function is skipped, not called
  e.Remove(token);
  e.Remove(12345);  // unknown tokens are ignored
  EXPECT_EQ(e.Count(), 0);
}

TEST_F(EventTest, AListenerThatDetachesItselfDuringARaiseStillLetsTheOthersRun) {
  Event<> e;
  // Declared before Add because the listener captures it by reference; it reads the token only
  // during Raise, after the assignment.
  int self = 0;
  self = e.Add([&] {
    calls.push_back("self");
    e.Remove(self);
  });
  e.Add([&] { calls.push_back("after"); });
  e.Raise();
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "after", "after"}));
}

TEST_F(EventTest, AListenerDetachedByAnEarlierOneInTheSameRaiseIsSkipped) {
  Event<> e;
  int victim = 0;
  e.Add([&] {
    calls.push_back("first");
    // victim is still 0 when this listener is attached and holds the real token by the time Raise
    // runs it.
    e.Remove(victim);
  });
  victim = e.Add([&] { calls.push_back("victim"); });
  e.Add([&] { calls.push_back("last"); });
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
}

TEST_F(EventTest, AListenerAttachedDuringARaiseWaitsForTheNextRaise) {
  Event<> e;
  bool added = false;
  e.Add([&] {
    calls.push_back("old");
    // Attaches just one new listener, so the second Raise does not add another.
    if (!added) {
      added = true;
      e.Add([&] { calls.push_back("new"); });
    }
  });
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"old"}));
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"old", "old", "new"}));
}

TEST_F(EventTest, AListenerWhoseOwnerIsDestroyedIsNeverCalledAndIsDropped) {
  Event<int> e;
  engine::Node* node = engine::Node::Create("Listener");
  auto* owner = node->AddComponent<engine::Component>();
  int heard = 0;
  e.AddFor(owner->Self(), [&](int n) { heard += n; });
  // The weight of 100 shows who ran: both listeners give 1 + 100 = 101, and the unowned one alone
  // then adds 100 for 201.
  e.Add([&](int n) { heard += 100 * n; });
  e.Raise(1);
  EXPECT_EQ(heard, 101);
  EXPECT_EQ(e.Count(), 2);

  engine::DestroyImmediate(node);
  // The dead owner's listener is already out of the count before the next Raise.
  EXPECT_EQ(e.Count(), 1);
  e.Raise(1);
  EXPECT_EQ(heard, 201);
  EXPECT_EQ(e.Count(), 1);
}

TEST_F(EventTest, AnOwnerDestroyedByAnEarlierListenerInTheSameRaiseIsNotCalled) {
  Event<> e;
  engine::Node* node = engine::Node::Create("Listener");
  auto* owner = node->AddComponent<engine::Component>();
  e.Add([&] {
    calls.push_back("killer");
    // Takes effect at once, so the owner is gone before its own listener's turn comes in this
    // Raise.
    engine::DestroyImmediate(node);
  });
  e.AddFor(owner->Self(), [&] { calls.push_back("owned"); });
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"killer"}));
}

}  // namespace
