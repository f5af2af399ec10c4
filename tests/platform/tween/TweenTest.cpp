/*
 * Drives single tweens through whole frames and checks the values they write, when they complete
 * and what ends them early. A tween is made by a Tweens call, set up by chained calls and advanced
 * by the shared manager as the world steps, so 60 frames make one second at normal time scale.
 * Most tests compare a halfway value, where a wrong ease or start would show, and then the exact
 * end value. Callbacks count into local variables, which must outlive the tweens that refer to
 * them.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/tween/TweenFixture.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

class TweenTest : public TweenFixture {};

TEST_F(TweenTest, ReachesItsEndValueAfterItsDurationAndCompletesOnce) {
  Node* n = Node::Create("n");
  int done = 0;
  Tweens::MoveLocal(n, {10, 20, 0}, 1.0f)->SetEase(Ease::Linear)->OnComplete([&] { ++done; });
  Frames(30);
  EXPECT_NEAR(n->LocalPosition().x, 5, 1e-3);
  EXPECT_NEAR(n->LocalPosition().y, 10, 1e-3);
  // At 59 frames the tween must still be running; the next frame lands on the end value exactly,
  // despite the rounding in the summed frame times.
  Frames(29);
  EXPECT_EQ(done, 0);
  EXPECT_LT(n->LocalPosition().x, 10);
  Frames(1);
  EXPECT_EQ(n->LocalPosition(), (Vec3{10, 20, 0}));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);
  Frames(30);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  Node* n = Node::Create("n");
  auto t = Tweens::Scale(n, 2.0f, 1.0f);
  EXPECT_EQ(t->GetEase(), Ease::OutQuad);
  Frames(30);
  // OutQuad has covered 0.75 of the way at half time, so a scale going from 1 to 2 stands at 1.75;
  // a linear tween would give 1.5.
  EXPECT_NEAR(n->LocalScale().x, 1.75, 1e-3);
}

TEST_F(TweenTest, RunsOnGameTime) {
  Node* n = Node::Create("n");
  Tweens::MoveLocal(n, {10, 0, 0}, 1.0f)->SetEase(Ease::Linear);
  Time::setTimeScale(0);
  Frames(120);
  EXPECT_EQ(n->LocalPosition().x, 0);
  Time::setTimeScale(2);
  // At double speed, 15 frames count as 0.5 s of game time. The 120 frames at scale 0 added
  // nothing.
  Frames(15);
  EXPECT_NEAR(n->LocalPosition().x, 5, 1e-3);
  // The scale is shared by the whole process, so it goes back to normal for the tests that follow.
  Time::setTimeScale(1);
}

TEST_F(TweenTest, DelayHoldsTheStartAndReadsTheStartValueWhenItBegins) {
  Node* n = Node::Create("n");
  Tweens::MoveLocal(n, {10, 0, 0}, 0.5f)->SetEase(Ease::Linear)->SetDelay(0.5f);
  Frames(15);
  EXPECT_EQ(n->LocalPosition().x, 0);
  n->SetLocalPosition(n->LocalPosition().WithX(4));  // moved during the delay: the tween starts from here
  Frames(30);
  // The tween began at 0.5 s from 4 and is halfway to 10, which gives 7. Had it read its start
  // when it was created, the value would be 5.
  EXPECT_NEAR(n->LocalPosition().x, 7, 1e-3);
  Frames(15);
  EXPECT_EQ(n->LocalPosition().x, 10);
}

TEST_F(TweenTest, RestartLoopsReplayFromTheStartAndCompleteAfterTheLast) {
  Node* n = Node::Create("n");
  int done = 0;
  Tweens::MoveLocal(n, {10, 0, 0}, 0.5f)->SetEase(Ease::Linear)->SetLoops(3, LoopType::Restart)->OnComplete([&] {
    ++done;
  });
  Frames(45);  // halfway through the second loop
  EXPECT_NEAR(n->LocalPosition().x, 5, 1e-3);
  Frames(44);
  EXPECT_EQ(done, 0);
  Frames(1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(n->LocalPosition().x, 10);
}

TEST_F(TweenTest, YoyoLoopsRunBack) {
  Node* n = Node::Create("n");
  Tweens::MoveLocal(n, {10, 0, 0}, 0.5f)->SetEase(Ease::Linear)->SetLoops(2, LoopType::Yoyo);
  // In the second loop the tween is on its way back, so x is 5 again, and the run ends at the
  // start value, not at 10.
  Frames(45);
  EXPECT_NEAR(n->LocalPosition().x, 5, 1e-3);
  Frames(15);
  EXPECT_EQ(n->LocalPosition().x, 0);
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteUntilKilledWithComplete) {
  Node* n = Node::Create("n");
  int done = 0;
  Tweens::MoveLocal(n, {10, 0, 0}, 0.1f)->SetLoops(-1)->OnComplete([&] { ++done; });
  Frames(600);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(TweenManager::Get().ActiveCount(), 1);
  // Ten seconds make about a hundred loops without a callback. Killing with completion sets the
  // end value and calls back once, even though the tween has no natural end.
  EXPECT_EQ(Tweens::Kill(n, true), 1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(n->LocalPosition().x, 10);
}

TEST_F(TweenTest, KillStopsTheTargetsTweensWithoutCompletion) {
  Node* a = Node::Create("a");
  Node* b = Node::Create("b");
  int doneA = 0, doneB = 0;
  Tweens::MoveLocal(a, {10, 0, 0}, 1.0f)->OnComplete([&] { ++doneA; });
  Tweens::Scale(a, 3.0f, 1.0f)->OnComplete([&] { ++doneA; });
  Tweens::MoveLocal(b, {10, 0, 0}, 1.0f)->OnComplete([&] { ++doneB; });
  Frames(30);
  float frozen = a->LocalPosition().x;
  // The result counts the tweens stopped, here the move and the scale of one node; the other
  // node's tween goes on and completes.
  EXPECT_EQ(Tweens::Kill(a), 2);
  EXPECT_FALSE(Tweens::IsTweening(a));
  EXPECT_TRUE(Tweens::IsTweening(b));
  Frames(60);
  EXPECT_EQ(a->LocalPosition().x, frozen);
  EXPECT_EQ(doneA, 0);
  EXPECT_EQ(doneB, 1);
  EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
  Node* n = Node::Create("n");
  int done = 0;
  // At the kill the tween is still in its two-second delay, so completing has to work before the
  // start value was ever read.
  Tweens::MoveLocal(n, {10, 0, 0}, 1.0f)->SetDelay(2)->OnComplete([&] { ++done; });
  Frames(3);
  Tweens::Kill(n, true);
  EXPECT_EQ(n->LocalPosition().x, 10);
  EXPECT_EQ(done, 1);
  // Longer than the delay and duration together, so a tween that had survived the kill would
  // complete a second time.
  Frames(200);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenWithoutCompletion) {
  Node* n = Node::Create("n");
  int done = 0;
  Tweens::Scale(n, 2.0f, 1.0f)->OnComplete([&] { ++done; });
  Frames(20);
  EXPECT_EQ(TweenManager::Get().ActiveCount(), 1);
  Destroy(n);
  // One frame is enough for the manager to notice the dead target and drop the tween.
  Frames(1);
  EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);
  Frames(60);
  EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, DestroyedComponentEndsItsColourTween) {
  Node* n = Node::Create("n");
  auto* swatch = n->AddComponent<Swatch>();
  int done = 0;
  Tweens::GraphicColor(swatch, Color::Clear(), 1.0f)->SetEase(Ease::Linear)->OnComplete([&] { ++done; });
  Frames(30);
  EXPECT_NEAR(swatch->color.a, 0.5, 1e-3);
  // The node stays alive and only the component goes, so the tween has to watch the component
  // itself.
  n->RemoveComponent(swatch);
  Frames(60);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);
}

TEST_F(TweenTest, AnchoredTweensBelongToTheRectsNode) {
  Node* n = Node::Create("panel");
  auto* rect = n->AddComponent<RectTransform>();
  rect->anchoredPosition = {5, 100};
  int done = 0;
  Tweens::AnchorPosY(rect, 490.0f, 1.0f)->SetEase(Ease::Linear)->OnComplete([&] { ++done; });
  Frames(30);
  // Halfway from 100 to 490 is 295. Only y is written, so x keeps its 5.
  EXPECT_NEAR(rect->anchoredPosition.y, 295, 1e-2);
  EXPECT_EQ(rect->anchoredPosition.x, 5);
  // The tween was made on the component but is found through its node, which is also how the kill
  // below reaches it.
  EXPECT_TRUE(Tweens::IsTweening(n));
  Frames(30);
  EXPECT_EQ(rect->anchoredPosition, (Vec2{5, 490}));
  EXPECT_EQ(done, 1);

  Tweens::AnchorPos(rect, {0, 0}, 1.0f)->OnComplete([&] { ++done; });
  Frames(10);
  EXPECT_EQ(Tweens::Kill(n), 1);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, RectWithoutItsComponentStopsTheTween) {
  Node* n = Node::Create("panel");
  auto* anchor = n->AddComponent<Anchor>();
  int done = 0;
  Tweens::AnchorPosX(anchor, 100.0f, 1.0f)->OnComplete([&] { ++done; });
  Frames(10);
  n->RemoveComponent(anchor);
  Frames(60);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);
}

TEST_F(TweenTest, RotationBeyond360TakesTheFullAngle) {
  Node* n = Node::Create("n");
  Tweens::RotateLocal(n, {0, 0, 720}, 1.0f, RotateMode::FastBeyond360)->SetEase(Ease::Linear);
  Frames(30);
  // In this mode the angle is not reduced: 720 means two full turns, with 360 at half time.
  EXPECT_NEAR(n->LocalRotation().z, 360, 1e-2);
  Frames(30);
  EXPECT_EQ(n->LocalRotation().z, 720);
}

TEST_F(TweenTest, FastRotationTakesTheShortWayAndLandsOnTheGivenAngle) {
  Node* n = Node::Create("n");
  Tweens::RotateLocal(n, {0, 0, 270}, 1.0f)->SetEase(Ease::Linear);
  Frames(30);
  // The short way to 270 is a turn to -90, so half time shows -45. The last frame then writes 270,
  // the same direction under the number that was asked for.
  EXPECT_NEAR(n->LocalRotation().z, -45, 1e-2);
  Frames(30);
  EXPECT_EQ(n->LocalRotation().z, 270);
}

TEST_F(TweenTest, WorldRotationAllowsForTheParentsTurn) {
  Node* parent = Node::Create("p");
  parent->SetLocalRotation(parent->LocalRotation().WithZ(30));
  Node* child = Node::Create("c");
  child->SetParent(parent);
  Tweens::Rotate(child, {0, 0, -144}, 1.0f, RotateMode::FastBeyond360);
  Frames(60);
  // The target is a world angle and the parent already adds 30, so the local angle must be -144 -
  // 30 = -174.
  EXPECT_FLOAT_EQ(child->LocalRotation().z, -174);
}

TEST_F(TweenTest, LinearPathMovesAtConstantSpeedThroughThePoints) {
  Node* n = Node::Create("n");
  int done = 0;
  Tweens::Path(n, {{10, 0, 0}, {10, 10, 4}}, 1.0f)->SetEase(Ease::Linear)->OnComplete([&] { ++done; });
  Frames(15);
  EXPECT_NEAR(n->LocalPosition().x, 5.193, 1e-2);  // a quarter of 10 + sqrt(116)
  // The path starts at the node's own position. A quarter of its length lies within the first
  // stretch of 10 along x, so y has not begun to change.
  EXPECT_EQ(n->LocalPosition().y, 0);
  Frames(45);
  EXPECT_EQ(n->LocalPosition(), (Vec3{10, 10, 4}));
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, WorldPathAllowsForTheParentsPlace) {
  Node* parent = Node::Create("p");
  parent->SetLocalPosition({100, 0, 0});
  Node* child = Node::Create("c");
  child->SetParent(parent);
  Tweens::Path(child, {{100, 50, 0}}, 0.5f);
  Frames(30);
  // The path point is in world space; taking off the parent's x of 100 leaves a local x of 0.
  EXPECT_EQ(child->LocalPosition(), (Vec3{0, 50, 0}));
}

TEST_F(TweenTest, MissingTargetLogsAndDoesNothing) {
  LogCapture log;
  int done = 0;
  auto t = Tweens::Scale(nullptr, 2.0f, 0.1f)->OnComplete([&] { ++done; });
  // A missing target still yields a tween object, so the chained call works, but it is inactive
  // and its callback does not run.
  EXPECT_FALSE(t->IsActive());
  EXPECT_TRUE(log.Contains("Tweens::Scale"));
  Frames(30);
  EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, TweenStartedByACompletionRunsFromTheNextFrame) {
  Node* n = Node::Create("n");
  bool chained = false;
  Tweens::MoveLocal(n, {10, 0, 0}, 0.5f)->OnComplete([&] {
    Tweens::MoveLocal(n, {0, 0, 0}, 0.5f)->SetEase(Ease::Linear)->OnComplete([&] { chained = true; });
  });
  Frames(30);
  EXPECT_EQ(n->LocalPosition().x, 10);
  Frames(15);
  // The first move ended on frame 30 with x at exactly 10, so the chained one had not moved it in
  // that frame. Fifteen frames later it is halfway back.
  EXPECT_NEAR(n->LocalPosition().x, 5, 1e-3);
  Frames(15);
  EXPECT_TRUE(chained);
}

TEST_F(TweenTest, KeepsRunningAfterTheWorldIsReset) {
  Node* n = Node::Create("n");
  Tweens::MoveLocal(n, {10, 0, 0}, 1.0f);
  Frames(2);
  World::Get().Reset();  // drops the queued end-of-frame hook with everything else
  Node* m = Node::Create("m");
  // The manager was not reset along with the world, so this new tween only advances if the manager
  // hooks itself into the frame again.
  Tweens::MoveLocal(m, {10, 0, 0}, 0.5f);
  Frames(30);
  EXPECT_EQ(m->LocalPosition().x, 10);
}

TEST_F(TweenTest, ManualDrivingStepsExactlyOncePerCall) {
  TweenManager::Get().SetAutoDrive(false);
  Node* n = Node::Create("n");
  Tweens::MoveLocal(n, {10, 0, 0}, 1.0f)->SetEase(Ease::Linear);
  Frames(30);
  EXPECT_EQ(n->LocalPosition().x, 0);
  // The frames before had no effect, so this call alone accounts for the 2.5. With automatic
  // driving back on, another 0.25 s brings x to 5 and not further.
  TweenManager::Get().Step(0.25f);
  EXPECT_NEAR(n->LocalPosition().x, 2.5, 1e-4);
  TweenManager::Get().SetAutoDrive(true);
  Frames(15);
  EXPECT_NEAR(n->LocalPosition().x, 5, 1e-3);
}

TEST_F(TweenTest, GenericValueTweenWithoutTarget) {
  float v = 1;
  int done = 0;
  // Without a target the tween works only through the two functions, reading its start value from
  // the first and writing through the second.
  Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 3.0f, 0.5f)->OnComplete([&] { ++done; });
  Frames(30);
  EXPECT_EQ(v, 3);
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace engine
