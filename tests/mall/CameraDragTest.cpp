// The player's drags and pinches: the content follows the finger, pinches stop at the zoom limits, a panel
// holding the camera stops both, and a drag far enough to move the view is never a tap on a plot.
#include <gtest/gtest.h>

#include "mall/CameraFixture.h"
#include "mall/CreateCurArea.h"
#include "platform/ui/UiTestScene.h"

namespace malltest {
namespace {

TEST_F(CameraTest, TheContentFollowsTheFinger) {
  Frame();
  struct Case {
    const char* name;
    engine::Vec2 drag;  // screen pixels, y down
    engine::Vec2 offset;
  };
  // At zoom 8 on 9:16 the centre may go over x 4.5..15.5 and y 8..32; it starts at (10, 20).
  const Case cases[] = {
      {"right: the camera goes left", {100, 0}, {7, 20}},
      {"down: the camera goes up", {0, 100}, {10, 23}},
      {"far left: stops at the right edge", {-1000, 0}, {15.5f, 20}},
      {"far up: stops at the bottom", {0, -2000}, {10, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(540, 960);
    Frame();
    Drag({270, 480}, c.drag);
    EXPECT_NEAR(out->CameraOffset.x, c.offset.x, 1e-3);
    EXPECT_NEAR(out->CameraOffset.y, c.offset.y, 1e-3);
  }
}

TEST_F(CameraTest, PinchesStopAtTheZoomLimits) {
  struct Case {
    const char* name;
    float spread;
    float zoom;
  };
  // From zoom 8 with limits 4..30 (0.03 per pixel).
  const Case cases[] = {
      {"spread a little: closer", 100, 5},
      {"close a little: wider", -60, 9.8f},
      {"spread far past the closest zoom", 400, 4},
      {"close further", -90, 10.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(540, 960);
    Frame();
    Pinch(c.spread);
    EXPECT_NEAR(out->CurNumZoom, c.zoom, 1e-3);
  }
  // Past the widest zoom: several pinches in a row.
  Build(540, 960);
  Frame();
  for (int i = 0; i < 10; ++i) Pinch(-90);
  EXPECT_FLOAT_EQ(out->CurNumZoom, 30);
}

TEST_F(CameraTest, APanelHoldingTheCameraStopsDragAndPinch) {
  struct Case {
    const char* name;
    bool drag;  // the panel also switches dragging (IsMove) off
    bool pinchStopped;
  };
  const Case cases[] = {{"panning only", false, false}, {"panning and dragging", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(540, 960);
    Frame();
    auto* panel = engine::Node::Create("Panel")->AddComponent<engine::Component>();
    CameraMove::HoldForPanel(panel, c.drag);
    Drag({270, 480}, {100, 100});
    EXPECT_FLOAT_EQ(out->CameraOffset.x, 10);
    EXPECT_FLOAT_EQ(out->CameraOffset.y, 20);
    Pinch(100);
    EXPECT_EQ(out->CurNumZoom == 8, c.pinchStopped);
    CameraMove::ReleaseForPanel(panel);
    Drag({270, 480}, {100, 0});
    EXPECT_NEAR(out->CameraOffset.x, 7, 1e-3);
  }
}

TEST_F(CameraTest, ADragFarEnoughToMoveTheViewIsNoTapOnAPlot) {
  struct Case {
    const char* name;
    float zoom;
    engine::Vec2 drag;
    bool tap;
    float moved;  // how far the offset went, the distance the plot's own test measures
  };
  const Case cases[] = {
      {"a wobble", 8, {30, 0}, true, 0.9f},
      {"just inside two units", 8, {0, 66}, true, 1.98f},
      {"past two units", 8, {0, 70}, false, 2.1f},
      {"a long drag", 8, {150, 0}, false, 4.5f},
      // The view is wider than the box, so x is held at the centre and the camera does not move at all:
      // the finger's travel still makes it a drag.
      {"a long sideways drag the bounds hold still", 25, {150, 0}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(540, 960);
    out->CurNumZoom = c.zoom;
    out->CameraOffset = {10, 20, 0};
    Run(6);
    // A plot under the middle of the screen.
    engine::Node* plot = engine::Node::Create("Plot");
    plot->SetLocalPosition({10, 20, 0});
    plot->AddComponent<engine::BoxArea>()->SetSize({20, 40});
    auto* taps = plot->AddComponent<engine::test::Recorder>();
    engine::Vec3 start = out->CameraOffset;
    Drag({270, 480}, c.drag);
    EXPECT_EQ(taps->Clicks(), c.tap ? 1 : 0);
    EXPECT_NEAR((out->CameraOffset - start).Length(), c.moved, 1e-3);
  }
}

}  // namespace
}  // namespace malltest

namespace malltest {
namespace {

// A pinch over an open plot zooms and opens nothing: the plot's own test measures the camera's
// move only, which a zoom about the point it looks at does not make.
TEST_F(CameraTest, APinchOverAnOpenPlotIsNoTap) {
  Build(540, 960);
  Run(6);
  engine::Node* plot = engine::Node::Create("Plot");
  plot->SetLocalPosition({10, 20, 0});
  plot->AddComponent<engine::BoxArea>()->SetSize({20, 40});
  auto* area = plot->AddComponent<CreateCurArea>();
  area->Init(0, true);
  Run(6);
  Pinch(-60);
  EXPECT_NEAR(out->CurNumZoom, 9.8f, 1e-3);  // a tap would have jumped to the closest zoom, 4
  // A plain tap still opens it.
  Drag({270, 480}, {0, 0}, 1);
  EXPECT_FLOAT_EQ(out->CurNumZoom, out->MinmumZoom);
}

TEST_F(CameraTest, APinchThatFollowsADragStartsWithoutAJump) {
  Frame();
  engine::Input::InjectPointerDown({100, 480});
  Frame();
  engine::Input::InjectPointerMove({130, 480});
  Frame();
  EXPECT_NEAR(out->CameraOffset.x, 9.1f, 1e-3);
  // The second finger lands 300 pixels away: the pinch starts there, the zoom does not move.
  engine::Input::InjectPointerDown({430, 480}, 1);
  Frame();
  EXPECT_FLOAT_EQ(out->CurNumZoom, 8);
  engine::Input::InjectPointerMove({480, 480}, 1);
  Frame();
  EXPECT_NEAR(out->CurNumZoom, 6.5f, 1e-3);
  EXPECT_NEAR(out->CameraOffset.x, 9.1f, 1e-3);  // two fingers never pan
}

}  // namespace
}  // namespace malltest
