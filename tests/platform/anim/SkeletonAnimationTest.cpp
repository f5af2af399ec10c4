// The figure component: built from a template, advanced by the frame, drawn as quads in the
// world sprite sort (tinted, mirrored), free when nothing draws, and safe when a completion
// handler destroys its node or rebuilds it while the frame is walking the tree.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimComponents.h"
#include "platform/anim/FigureFixture.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/TestSkeletons.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureSource.h"
#include "support/RecordingBackend.h"
#include "support/RenderFixture.h"

namespace engine::test {
namespace {

using SkeletonAnimationTest = FigureFixture;

TEST_F(SkeletonAnimationTest, ATemplateFigurePlaysItsStartingAnimationOnGameTime) {
  auto* fig = Figure(R"("skeleton": "Skeletons/Box", "animationName": "spin", "loop": true, "sortingOrder": 4)");
  ASSERT_TRUE(fig && fig->Valid());
  EXPECT_EQ(fig->SortingOrder(), 4);
  ASSERT_TRUE(fig->State().GetCurrent(0));
  EXPECT_EQ(fig->State().GetCurrent(0)->animationName, "spin");
  // 30 frames are 0.5 s of a clip that turns 90 degrees in 1 s, hence 45. Nothing is rendered in
  // this test, so Pose() must follow the track time without a draw.
  Frames(30);
  EXPECT_NEAR(fig->State().GetCurrent(0)->trackTime, 0.5f, 1e-3f);
  EXPECT_NEAR(fig->Pose()->bones[1].rotation, 45, 0.1f);
}

TEST_F(SkeletonAnimationTest, DrawsEveryShownAttachmentBackToFrontTintedByItsMaterial) {
  MainCamera();
  auto* fig = Figure(R"("skeleton": "Skeletons/Box", "material": "Interior", "color": "#FFFFFF")");
  ASSERT_TRUE(fig);
  // Changed after the figure was built: a material is shared by name, so the draw must pick up the
  // new colour.
  Material::Named("Interior")->color = {0.5f, 0.5f, 0.5f, 1};
  // The renderer owns the backend; rec is a plain pointer for looking inside and is good while fr
  // keeps that backend.
  auto* rec = new RecordingBackend(540, 960);
  FrameRenderer fr{std::unique_ptr<RenderBackend>(rec)};
  fr.Render();
  ASSERT_EQ(rec->geometry.size(), 2u);
  // The body first (behind), a 2 x 4 quad centred on the hip at (0, 2): 192 x 384 pixels.
  const auto& body = rec->geometry[0].vertices;
  ASSERT_EQ(body.size(), 4u);
  // The quad spans world x -1 to 1 and y 0 to 4, so its left edge is 96 pixels left of the centre
  // and its top 384 above it.
  EXPECT_NEAR(body[0].position.x, 270 - 96, 0.01f);
  EXPECT_NEAR(body[0].position.y, 480, 0.01f);  // lower-left at world (−1, 0)
  EXPECT_NEAR(body[2].position.y, 480 - 384, 0.01f);
  EXPECT_FLOAT_EQ(body[0].color.r, 0.5f);                               // material × figure × slot
  EXPECT_FLOAT_EQ(rec->geometry[1].vertices[0].color.a, 128.0f / 255);  // the arm slot's alpha
  EXPECT_EQ(rec->geometry[0].indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
  // A hidden slot draws nothing.
  fig->State().SetAnimation(0, "hide", true);
  fr.Render();
  // One and not three: the recorder holds the latest frame, in which the arm alone is drawn.
  EXPECT_EQ(rec->geometry.size(), 1u);
}

TEST_F(SkeletonAnimationTest, ANegativeNodeScaleMirrorsTheFigure) {
  MainCamera();
  auto* fig = Figure();
  auto* rec = new RecordingBackend(540, 960);
  FrameRenderer fr{std::unique_ptr<RenderBackend>(rec)};
  fr.Render();
  ASSERT_EQ(rec->geometry.size(), 2u);
  float armX = rec->geometry[1].vertices[0].position.x;
  EXPECT_GT(armX, 270);  // the arm reaches out to the right
  fig->GetNode()->SetLocalScale({-1, 1, 1});
  fr.Render();
  ASSERT_EQ(rec->geometry.size(), 2u);
  // The node stands at pixel 270, so mirroring maps x to 540 - x. The arm's first corner, at world
  // x 1.25, goes from 390 to 150. The size check above shows that the flipped quads are still
  // drawn.
  EXPECT_NEAR(rec->geometry[1].vertices[0].position.x, 540 - armX, 0.01f);
}

TEST_F(SkeletonAnimationTest, SortsWithTheSpritesBySortingOrder) {
  MainCamera();
  auto* fig = Figure();
  Node* s = Node::Create("Sprite");
  auto* sprite = s->AddComponent<SpriteRenderer>();
  sprite->sprite = "images/blue";
  // Centred on the origin and larger than the body, so both cover the probed pixel and its colour
  // tells which was drawn last.
  sprite->size = {4, 8};
  std::string shot = (dir / "shot.png").string();
  FrameRenderer fr{nullptr};
  // Renders afresh on every call, so a changed sorting order shows in the next answer.
  auto centre = [&] {
    EXPECT_TRUE(fr.SaveScreenshot(shot));
    PngPixels px(shot);
    return px.Rgb(270, 400);  // inside the body, world (0, 0.8)
  };
  fig->SetSortingOrder(1);  // in front of the sprite
  EXPECT_EQ(centre(), 0xFF0000u);
  fig->SetSortingOrder(-1);
  EXPECT_EQ(centre(), 0x0000FFu);
  std::vector<const WorldDrawable*> order;
  // The list runs back to front: the figure, now at -1, comes before the sprite.
  FrameRenderer::CollectWorldDrawables(order);
  EXPECT_EQ(order, (std::vector<const WorldDrawable*>{fig, sprite}));
}

TEST_F(SkeletonAnimationTest, NothingIsPosedOrLoadedWhenNothingDraws) {
  MainCamera();
  auto* fig = Figure(R"("skeleton": "Skeletons/Box", "animationName": "spin")");
  FrameRenderer fr{std::make_unique<NullRenderBackend>()};
  for (int i = 0; i < 10; ++i) {
    World::Get().Step(1.0f / 60);
    fr.Render();
  }
  EXPECT_EQ(source.finds, 0);
  // A figure off screen looks up no pictures either.
  auto* rec = new RecordingBackend(540, 960);
  fr.SetBackend(std::unique_ptr<RenderBackend>(rec));
  // The view is 540 / 96 = 5.6 units wide, so x = 100 is far outside it.
  fig->GetNode()->SetLocalPosition({100, 0, 0});
  fr.Render();
  EXPECT_EQ(source.finds, 0);
  EXPECT_TRUE(rec->geometry.empty());
  fig->GetNode()->SetLocalPosition({0, 0, 0});
  fr.Render();
  // One lookup for the body and one for the arm, the first since the test began.
  EXPECT_EQ(source.finds, 2);
}

TEST_F(SkeletonAnimationTest, AMissingSkeletonLogsOnceAndDrawsNothing) {
  MainCamera();
  LogCapture capture;
  // Two figures name the same missing file, to show that its error is not repeated. The capture
  // has to exist already, since loading happens while the figure is built.
  auto* a = Figure(R"("skeleton": "Skeletons/Ghost", "animationName": "walk")");
  auto* b = Figure(R"("skeleton": "Skeletons/Ghost")");
  ASSERT_TRUE(a && b);
  EXPECT_FALSE(a->Valid());
  // State() can still be called on a figure without a skeleton; it just finds no animation.
  EXPECT_EQ(a->State().SetAnimation(0, "walk", true), nullptr);
  auto* rec = new RecordingBackend(540, 960);
  FrameRenderer fr{std::unique_ptr<RenderBackend>(rec)};
  Frames(5);
  fr.Render();
  EXPECT_TRUE(rec->geometry.empty());
  EXPECT_EQ(capture.Errors(), 2);  // the missing file once, the unknown animation once
}

TEST_F(SkeletonAnimationTest, SkinsChooseThePictures) {
  auto* fig = Figure(R"("skeleton": "Skeletons/Box", "initialSkinName": "blue")");
  EXPECT_EQ(fig->Pose()->slots[0].attachment->image, "blue");
  // The skin changes the pose at once, without a frame in between.
  fig->SetSkin("default");
  EXPECT_EQ(fig->Pose()->slots[0].attachment->image, "red");
}

TEST_F(SkeletonAnimationTest, EveryReadOfThePoseSeesTheStateAsItIsNow) {
  // Drawing and Pose() are the only readers of the pose, and both work it out from the state at the
  // moment they read: a change made through an entry kept from earlier (no frame, no State() call)
  // is seen at once.
  MainCamera();
  auto* fig = Figure(R"("skeleton": "Skeletons/Box", "animationName": "spin", "loop": true)");
  ASSERT_TRUE(fig);
  auto* rec = new RecordingBackend(540, 960);
  FrameRenderer fr{std::unique_ptr<RenderBackend>(rec)};
  Frames(6);
  TrackEntry* kept = fig->State().GetCurrent(0);
  ASSERT_TRUE(kept);
  EXPECT_NEAR(fig->Pose()->bones[1].rotation, 9, 0.1f);  // 0.1 s into a quarter turn a second
  fr.Render();
  ASSERT_EQ(rec->geometry.size(), 2u);
  kept->trackTime = 0.5f;
  fr.Render();
  ASSERT_EQ(rec->geometry.size(), 2u);
  // The body's lower-left corner, (-1, -2) from the hip at (0, 2), turned 45 degrees about the hip.
  const float c = std::cos(3.14159265f / 4), s = std::sin(3.14159265f / 4);
  const Vec2 corner{-c + 2 * s, 2 - s - 2 * c};
  EXPECT_NEAR(rec->geometry[0].vertices[0].position.x, 270 + 96 * corner.x, 0.05f);
  EXPECT_NEAR(rec->geometry[0].vertices[0].position.y, 480 - 96 * corner.y, 0.05f);
  kept->trackTime = 0.75f;
  EXPECT_NEAR(fig->Pose()->bones[1].rotation, 67.5f, 0.1f);
  AnimationState& state = fig->State();
  state.SetAnimation(0, "step", false);
  state.GetCurrent(0)->trackTime = 0.75f;
  EXPECT_FLOAT_EQ(fig->Pose()->bones[1].x, 2);
  EXPECT_FLOAT_EQ(fig->Pose()->bones[1].rotation, 0);
}

// Lets the test advance a figure outside the frame's walk, where nothing else keeps it alive.
class SteppedFigure : public SkeletonAnimation {
 public:
  using SkeletonAnimation::Update;
};

TEST_F(SkeletonAnimationTest, AHandlerMayFreeItsFigureWhileTheFigureAdvances) {
  Frames(1);  // the frame time the figure advances by
  Node* n = Node::Create("Figure");
  auto* fig = n->AddComponent<SteppedFigure>();
  fig->SetSkeletonData(SkeletonData::Parse(kTestSkeleton, "test"));
  fig->Initialize(true);
  ASSERT_TRUE(fig->State().SetAnimation(0, "ticks", false));
  fig->State().GetCurrent(0)->trackTime = 0.49f;
  int calls = 0;
  fig->State().OnComplete([&](TrackEntry&) {
    ++calls;
    DestroyImmediate(n);  // the last owner of the node and so of the figure: both are freed here
  });
  fig->State().OnComplete([&](TrackEntry&) { ++calls; });
  std::weak_ptr<Component> alive = fig->weak_from_this();
  fig->Update();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(alive.expired());
}

struct HandlerCase {
  const char* name;
  std::function<void(SkeletonAnimation*, Node* sibling)> action;
  // Whether the figure's node should still exist after the first run of frames.
  bool figureSurvives;
};

TEST_F(SkeletonAnimationTest, CompletionHandlersMayDestroyOrRebuildDuringTheFrame) {
  const HandlerCase cases[] = {
      {"destroy now", [](SkeletonAnimation* f, Node*) { DestroyImmediate(f->GetNode()); }, false},
      {"destroy at frame end", [](SkeletonAnimation* f, Node*) { Destroy(f->GetNode()); }, false},
      {"destroy the next figure", [](SkeletonAnimation*, Node* sibling) { DestroyImmediate(sibling); }, true},
      {"set another", [](SkeletonAnimation* f, Node*) { f->State().SetAnimation(0, "spin", true); }, true},
      {"clear the tracks", [](SkeletonAnimation* f, Node*) { f->State().ClearTracks(); }, true},
      {"rebuild", [](SkeletonAnimation* f, Node*) { f->Initialize(true); }, true},
      {"switch off", [](SkeletonAnimation* f, Node*) { f->GetNode()->SetActive(false); }, true},
  };
  for (const HandlerCase& c : cases) {
    World::Get().Reset();
    auto* fig = Figure(R"("skeleton": "Skeletons/Box", "animationName": "ticks", "loop": false)");
    auto* next = Figure(R"("skeleton": "Skeletons/Box", "animationName": "ticks", "loop": false)");
    ASSERT_TRUE(fig && next);
    // Handles turn false once their node is destroyed, which the plain pointers fig and next could
    // not show.
    Handle<Node> figNode(fig->GetNode()->shared_from_this());
    Handle<Node> nextNode(next->GetNode()->shared_from_this());
    int calls = 0;
    // The sibling's node is fetched now and kept by value, so the handler need not go through next
    // later.
    fig->State().OnComplete([&, f = fig, n = next->GetNode()](TrackEntry&) {
      // Counted before the action, because the action may destroy the figure this handler belongs
      // to.
      ++calls;
      c.action(f, n);
    });
    // 40 frames are 0.67 s, past the end of both figures' clips, so the handler acts while the
    // sibling is finishing as well.
    Frames(40);  // the 0.5 s one-shot ends once
    EXPECT_EQ(calls, 1) << c.name;
    EXPECT_EQ(static_cast<bool>(figNode), c.figureSurvives) << c.name;
    if (std::string(c.name) != "destroy the next figure") {
      EXPECT_TRUE(nextNode) << c.name;
    }
    // After 80 frames, 1.33 s have passed. The looping "spin" set at about 0.5 s has then run some
    // 0.83 s of its 1 s, so even that case has no second completion to report.
    Frames(40);
    EXPECT_LE(calls, 1) << c.name;
  }
}

}  // namespace
}  // namespace engine::test
