// Tweens on real time: unaffected by the time scale and by the frame-time cap.
#include <gtest/gtest.h>

#include "platform/tween/TweenFixture.h"
#include "platform/tween/Tweens.h"

namespace engine {
namespace {

class TweenUnscaledTest : public TweenFixture {
 protected:
  void TearDown() override {
    // The time scale is global and would outlive the test, so it goes back to 1 here, even when a
    // check fails halfway through.
    Time::setTimeScale(1);
    TweenFixture::TearDown();
  }
};

TEST_F(TweenUnscaledTest, RunsOnRealTimeWhileTheGameIsPausedOrStalls) {
  struct Case {
    const char* name;
    float scale;
    float frame;
    int frames;
    float scaledX;    // where a game-time tween of 10 over 1 s stands
    float unscaledX;  // where the same tween on real time stands
  };
  // Thirty frames of 1/60 s are 0.5 s of real time, so the unscaled tween stands at 5, while half
  // speed gives game time 0.25 s and 2.5. Two stalled frames are 0.8 s of real time and give 8,
  // but the cap counts each as 0.1 s of game time, which gives 2.
  const Case cases[] = {
      {"paused", 0, 1.0f / 60, 30, 0, 5},
      {"half speed", 0.5f, 1.0f / 60, 30, 2.5f, 5},
      {"stalled frames", 1, 0.4f, 2, 2, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Clean();
    Time::setTimeScale(c.scale);
    Node* scaled = Node::Create("scaled");
    Node* unscaled = Node::Create("unscaled");
    Tweens::MoveLocal(scaled, {10, 0, 0}, 1.0f)->SetEase(Ease::Linear);
    auto t = Tweens::MoveLocal(unscaled, {10, 0, 0}, 1.0f)->SetEase(Ease::Linear)->SetUnscaled();
    EXPECT_TRUE(t->IsUnscaled());
    for (int i = 0; i < c.frames; ++i) World::Get().Step(c.frame);
    EXPECT_NEAR(scaled->LocalPosition().x, c.scaledX, 1e-3);
    EXPECT_NEAR(unscaled->LocalPosition().x, c.unscaledX, 1e-3);
  }
}

TEST_F(TweenUnscaledTest, AnUnscaledSequenceDrivesItsTweensOnRealTime) {
  Time::setTimeScale(0);
  Node* n = Node::Create("n");
  int done = 0;
  auto seq = Tweens::NewSequence();
  seq->Append(Tweens::MoveLocal(n, {10, 0, 0}, 0.5f)->SetEase(Ease::Linear));
  seq->Append(Tweens::MoveLocal(n, {10, 10, 0}, 0.5f)->SetEase(Ease::Linear));
  // Only the sequence is marked unscaled. With the time scale at 0 its two tweens can move only if
  // they take their time from it.
  seq->SetUnscaled()->OnComplete([&] { ++done; });
  // This reaches 0.75 s: the first tween has ended at x = 10 and the second is halfway to y = 10.
  Frames(45);
  EXPECT_EQ(n->LocalPosition().x, 10);
  EXPECT_NEAR(n->LocalPosition().y, 5, 1e-3);
  Frames(15);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenUnscaledTest, AManualStepMovesBothKindsByTheGivenTime) {
  TweenManager::Get().SetAutoDrive(false);
  Node* a = Node::Create("a");
  Node* b = Node::Create("b");
  Tweens::MoveLocal(a, {10, 0, 0}, 1.0f)->SetEase(Ease::Linear);
  Tweens::MoveLocal(b, {10, 0, 0}, 1.0f)->SetEase(Ease::Linear)->SetUnscaled();
  // A single argument advances both clocks.
  TweenManager::Get().Step(0.25f);
  EXPECT_NEAR(a->LocalPosition().x, 2.5, 1e-3);
  EXPECT_NEAR(b->LocalPosition().x, 2.5, 1e-3);
  // The first argument is game time and the second real time: a reaches 0.5 s, b 0.75 s.
  TweenManager::Get().Step(0.25f, 0.5f);
  EXPECT_NEAR(a->LocalPosition().x, 5, 1e-3);
  EXPECT_NEAR(b->LocalPosition().x, 7.5, 1e-3);
}

}  // namespace
}  // namespace engine
