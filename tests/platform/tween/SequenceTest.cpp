/*
 * Plays sequences of tweens frame by frame at 60 fps and checks when each held tween moves its
 * node. Tweens are handed to a sequence, which then runs as one entry in the manager and decides
 * their start times. The tests cover timing, loops, killing, destroyed targets and tweens that
 * cannot be taken in.
 */
#include "platform/tween/Sequence.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/tween/TweenFixture.h"
#include "platform/tween/Tweens.h"

namespace engine {
namespace {

class SequenceTest : public TweenFixture {};

TEST_F(SequenceTest, AppendPlaysAfterJoinPlaysAlong) {
  Node* n = Node::Create("n");
  std::vector<std::string> order;
  auto seq = Tweens::NewSequence();
  seq->Append(Tweens::MoveLocal(n, {10, 0, 0}, 0.5f)->SetEase(Ease::Linear)->OnComplete([&] { order.push_back("x"); }))
      ->Join(Tweens::Scale(n, 2.0f, 0.5f)->SetEase(Ease::Linear))
      ->Append(Tweens::MoveLocal(n, {10, 8, 0}, 0.5f)->SetEase(Ease::Linear));
  seq->OnComplete([&] { order.push_back("seq"); });
  EXPECT_DOUBLE_EQ(seq->Duration(), 1.0);
  EXPECT_EQ(TweenManager::Get().ActiveCount(), 1);  // the held tweens do not run on their own

  // Fifteen frames are 0.25 s, half of the first step: the move and the joined scale are both
  // halfway, and the appended move has not touched y.
  Frames(15);
  EXPECT_NEAR(n->LocalPosition().x, 5, 1e-3);
  EXPECT_NEAR(n->LocalScale().x, 1.5, 1e-3);
  EXPECT_EQ(n->LocalPosition().y, 0);
  Frames(15);
  EXPECT_EQ(order, std::vector<std::string>{"x"});
  Frames(15);
  // The second move began where the first ended.
  EXPECT_EQ(n->LocalPosition().x, 10);
  EXPECT_NEAR(n->LocalPosition().y, 4, 1e-3);
  EXPECT_EQ(n->LocalScale().x, 2);
  // This makes 59 frames, one short of the full second, so the sequence's own callback must still
  // be waiting.
  Frames(14);
  EXPECT_EQ(order.size(), 1u);
  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"x", "seq"}));
  EXPECT_EQ(n->LocalPosition(), (Vec3{10, 8, 0}));
  EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);
}

TEST_F(SequenceTest, InsertIntervalAndDelay) {
  Node* n = Node::Create("n");
  auto seq = Tweens::NewSequence();
  seq->AppendInterval(0.25f)->Append(Tweens::MoveLocal(n, {10, 0, 0}, 0.5f)->SetEase(Ease::Linear));
  // The delay counts towards the length: 0.5 s of waiting plus 0.25 s of scaling ends at 0.75 s,
  // together with the interval and the move.
  seq->Insert(0, Tweens::Scale(n, 3.0f, 0.25f)->SetEase(Ease::Linear)->SetDelay(0.5f));
  EXPECT_DOUBLE_EQ(seq->Duration(), 0.75);
  Frames(14);
  EXPECT_EQ(n->LocalPosition().x, 0);
  EXPECT_EQ(n->LocalScale().x, 1);
  Frames(1);
  Frames(30);
  EXPECT_EQ(n->LocalPosition().x, 10);
  EXPECT_EQ(n->LocalScale().x, 3);
}

TEST_F(SequenceTest, RestartLoopRewindsTheHeldTweens) {
  Node* n = Node::Create("n");
  int done = 0;
  auto seq = Tweens::NewSequence();
  seq->Append(Tweens::MoveLocal(n, {10, 0, 0}, 0.5f)->SetEase(Ease::Linear))
      ->Append(Tweens::MoveLocal(n, {10, 10, 0}, 0.5f)->SetEase(Ease::Linear));
  seq->SetLoops(2)->OnComplete([&] { ++done; });
  Frames(66);  // 0.1 s into the second pass
  // The first move is at 0.1 of its 0.5 s, so x is 2. The y of 0 shows that the second move was
  // rewound as well.
  EXPECT_NEAR(n->LocalPosition().x, 2, 1e-3);
  EXPECT_EQ(n->LocalPosition().y, 0);
  Frames(54);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(n->LocalPosition(), (Vec3{10, 10, 0}));
}

TEST_F(SequenceTest, KillByAHeldTweensTargetStopsTheSequence) {
  Node* n = Node::Create("n");
  int done = 0;
  auto seq = Tweens::NewSequence();
  seq->Append(Tweens::MoveLocal(n, {10, 0, 0}, 1.0f));
  seq->OnComplete([&] { ++done; });
  Frames(10);
  // The node belongs to the held tween, yet the kill finds the sequence through it and counts one.
  EXPECT_EQ(Tweens::Kill(n), 1);
  Frames(90);
  EXPECT_EQ(done, 0);
  EXPECT_LT(n->LocalPosition().x, 10);
}

TEST_F(SequenceTest, DestroyedTargetEndsTheSequenceWithoutCompletion) {
  Node* n = Node::Create("n");
  int done = 0;
  auto seq = Tweens::NewSequence();
  seq->Append(Tweens::Scale(n, 0.0f, 1.0f))->Join(Tweens::RotateLocal(n, {0, 0, -144}, 1.0f));
  seq->OnComplete([&] { ++done; });
  Frames(10);
  Destroy(n);
  Frames(90);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);
}

TEST_F(SequenceTest, RefusesTweensItCannotHold) {
  LogCapture log;
  Node* n = Node::Create("n");
  auto seq = Tweens::NewSequence();
  auto t = Tweens::MoveLocal(n, {1, 0, 0}, 1.0f);
  seq->Append(t);
  // A tween already held and a null are each refused with an error, and the count stays at 1.
  seq->Append(t);
  seq->Append(nullptr);
  EXPECT_EQ(seq->Count(), 1);
  EXPECT_EQ(log.Errors(), 2);
  auto endless = Tweens::Scale(n, 2.0f, 0.5f)->SetLoops(-1);
  seq->Append(endless);
  // An endless tween would give the sequence no end, so it is cut to one pass and adds 0.5 s to
  // the first second.
  EXPECT_EQ(endless->Loops(), 1);
  EXPECT_DOUBLE_EQ(seq->Duration(), 1.5);
}

}  // namespace
}  // namespace engine
