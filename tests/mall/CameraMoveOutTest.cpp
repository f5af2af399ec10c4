// The camera controller: the view stays inside the building's box at every zoom and aspect, the zoom request
// is clamped, and the game's steering (a tapped plot) lands where it asks.
#include "mall/CameraMoveOut.h"

#include <gtest/gtest.h>

#include "mall/BaseTools.h"
#include "mall/CameraFixture.h"
#include "mall/CameraView.h"
#include "platform/core/ReadContext.h"

namespace malltest {
namespace {

TEST_F(CameraTest, TheViewNeverShowsOutsideTheBox) {
  struct Case {
    const char* name;
    int w, h;
    float zoom;
    engine::Vec2 ask;   // CameraOffset
    engine::Vec2 want;  // camera centre once settled
  };
  const Case cases[] = {
      {"9:16, close, pushed past the lower left", 540, 960, 8, {-100, -100}, {4.5f, 8}},
      {"9:16, close, pushed past the upper right", 540, 960, 8, {100, 100}, {15.5f, 32}},
      {"9:16, inside: left alone", 540, 960, 8, {12, 25}, {12, 25}},
      {"9:16, as wide as the box: x at the centre", 540, 960, 18, {100, 100}, {10, 22}},
      {"9:16, larger than the box both ways: centred", 540, 960, 25, {-100, 100}, {10, 20}},
      {"3:4", 768, 1024, 10, {0, 100}, {7.5f, 30}},
      {"9:19.5, a tall phone", 720, 1560, 12, {100, -100}, {20 - 12 * 720.0f / 1560, 12}},
      {"16:9, a landscape window", 1280, 720, 5, {100, 20}, {20 - 5 * 1280.0f / 720, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.w, c.h);
    out->CurNumZoom = c.zoom;
    out->CameraOffset = {c.ask.x, c.ask.y, 0};
    Run(6);
    EXPECT_NEAR(cam->orthographicSize, c.zoom, 1e-3);
    EXPECT_NEAR(CamPos().x, c.want.x, 1e-3);
    EXPECT_NEAR(CamPos().y, c.want.y, 1e-3);
    // Whatever the case, no edge of the view lies outside the box unless the view is larger on that axis.
    float halfH = cam->orthographicSize, halfW = halfH * cam->Aspect();
    if (2 * halfW < 20) {
      EXPECT_TRUE(CamPos().x - halfW >= -1e-3 && CamPos().x + halfW <= 20 + 1e-3);
    }
    if (2 * halfH < 40) {
      EXPECT_TRUE(CamPos().y - halfH >= -1e-3 && CamPos().y + halfH <= 40 + 1e-3);
    }
    EXPECT_FLOAT_EQ(cam->GetNode()->WorldPosition().z, -10);
  }
}

TEST_F(CameraTest, TheBoundsComeFromTheBuildingsBackground) {
  Frame();
  EXPECT_EQ(out->Bounds().x, 0);
  EXPECT_EQ(out->Bounds().w, 20);
  EXPECT_EQ(out->Bounds().h, 40);
  ASSERT_NE(SceneBounds::Instance(), nullptr);
  EXPECT_EQ(SceneBounds::Instance()->_sceneBounds.h, 40);
}

TEST_F(CameraTest, WithoutABoxNothingIsClamped) {
  Build(540, 960);
  out->MainMarketGo = {};
  engine::DestroyImmediate(building);
  out->CameraOffset = {500, -300, 0};
  Run(6);
  EXPECT_NEAR(CamPos().x, 500, 1e-2);
  EXPECT_NEAR(CamPos().y, -300, 1e-2);
}

TEST_F(CameraTest, ABuildingThatArrivesLaterStillBoundsTheCamera) {
  Build(540, 960);
  out->MainMarketGo = {};
  building->name = "Later";
  Frame();
  EXPECT_EQ(out->Bounds().w, 0);
  out->MainMarketGo = building->Self();
  out->CameraOffset = {100, 100, 0};
  Run(6);
  EXPECT_NEAR(CamPos().x, 15.5f, 1e-3);
}

TEST_F(CameraTest, ABuildingNamedInTheSceneIsFoundWhenItComesFromATemplateLater) {
  Build(540, 960);
  out->MainMarketGo = {};
  building->name = "NotYet";
  engine::ReadContext ctx(nullptr, "Main.json");
  out->Read(nlohmann::json{{"MainMarketGo", "Building"}}, ctx);
  EXPECT_TRUE(ctx.Errors().empty());  // a building not there yet is no error
  Frame();
  EXPECT_EQ(out->Bounds().w, 0);
  building->name = "Building";
  out->CameraOffset = {100, 100, 0};
  Run(6);
  EXPECT_EQ(out->Bounds().w, 20);
  EXPECT_NEAR(CamPos().x, 15.5f, 1e-3);
}

TEST_F(CameraTest, AZoomRangeTheWrongWayRoundIsAContentError) {
  engine::ReadContext ctx(nullptr, "Main.json");
  out->Read(nlohmann::json{{"MinmumZoom", 50}, {"MaximumZoom", 25}}, ctx);
  ASSERT_EQ(ctx.Errors().size(), 1u);
  EXPECT_NE(ctx.Errors()[0].find("Main.json"), std::string::npos);
}

TEST_F(CameraTest, TheZoomRequestIsClampedAndWrittenBack) {
  struct Case {
    float ask, want;
  };
  const Case cases[] = {{100, 30}, {1, 4}, {-5, 4}, {12, 12}, {30, 30}, {4, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ask);
    Build(540, 960);
    Frame();
    out->CurNumZoom = c.ask;
    Frame();
    EXPECT_FLOAT_EQ(out->CurNumZoom, c.want);  // the clamped value is what everyone reads from now on
    Run(6);
    EXPECT_NEAR(cam->orthographicSize, c.want, 1e-3);
  }
}

TEST_F(CameraTest, TheZoomEasesOverAboutZoomSpeed) {
  Frame();
  EXPECT_FLOAT_EQ(cam->orthographicSize, 8);
  out->CurNumZoom = 20;
  Frame();
  float first = cam->orthographicSize;
  EXPECT_GT(first, 8);
  EXPECT_LT(first, 9);  // one frame moves a little of the way
  Run(0.8f);
  EXPECT_GT(cam->orthographicSize, 12);
  EXPECT_LT(cam->orthographicSize, 20);
  Run(6);
  EXPECT_NEAR(cam->orthographicSize, 20, 1e-3);
}

TEST_F(CameraTest, ASizeTheGameSetsIsWhereTheZoomEasesFrom) {
  // The building starts the view at one size and asks for another: the view starts there and eases over.
  Run(6);
  cam->orthographicSize = 25;
  out->CurNumZoom = 12;
  Frame();
  EXPECT_GT(cam->orthographicSize, 24);
  Run(0.5f);
  EXPECT_LT(cam->orthographicSize, 24);
  EXPECT_GT(cam->orthographicSize, 12.5f);
  Run(6);
  EXPECT_NEAR(cam->orthographicSize, 12, 1e-3);
}

TEST_F(CameraTest, SteeringToATappedPlotLandsAtThePlotAtTheClosestZoom) {
  // What the building does on a tap: the closest zoom, and 0.1 s later the offset (plot x, plot y − 14).
  struct Case {
    const char* name;
    engine::Vec2 plot;
    engine::Vec2 want;
  };
  const Case cases[] = {
      {"a plot in the middle", {10, 30}, {10, 16}},
      {"a plot at the left edge: the view stops at the box", {1, 30}, {2.25f, 16}},
      {"a plot low down: the view stops at the bottom", {15, 10}, {15, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(540, 960);
    out->CurNumZoom = 20;
    Run(6);
    out->CurNumZoom = out->MinmumZoom;
    Run(0.1f);
    out->CameraOffset = {c.plot.x, c.plot.y - 14, 0};
    Run(6);
    EXPECT_NEAR(cam->orthographicSize, 4, 1e-3);
    EXPECT_NEAR(CamPos().x, c.want.x, 1e-3);
    EXPECT_NEAR(CamPos().y, c.want.y, 1e-3);
  }
}

TEST_F(CameraTest, TeleportJumpsWithoutEasing) {
  Frame();
  out->CameraOffset = {12, 25, 0};
  out->TeleportCameraToTarget();
  EXPECT_FLOAT_EQ(CamPos().x, 12);
  EXPECT_FLOAT_EQ(CamPos().y, 25);
}

TEST_F(CameraTest, AShakeMovesTheCameraOnlyWhileItLasts) {
  Run(6);
  engine::Vec3 rest = CamPos();
  out->Shake({0.5f, 0.5f, 1});  // intensity, duration, decay
  Frame();
  EXPECT_GT((CamPos() - rest).Length(), 0);
  Run(3);
  EXPECT_NEAR((CamPos() - rest).Length(), 0, 1e-3);
}

TEST_F(CameraTest, LookUpAndDownShiftTheViewAndReset) {
  Run(1);
  out->LookUp();
  Run(4);
  EXPECT_NEAR(CamPos().y, 23, 1e-3);
  out->LookDown();
  Run(4);
  EXPECT_NEAR(CamPos().y, 17, 1e-3);
  out->ResetLookUpDown();
  Run(4);
  EXPECT_NEAR(CamPos().y, 20, 1e-3);
}

TEST_F(CameraTest, TheScreenSizeFitsTheCamera) {
  struct Case {
    int w, h;
    float size;  // screen height × 0.5 / 100
  };
  const Case cases[] = {{540, 960, 4.8f}, {1440, 2560, 12.8f}, {720, 1560, 7.8f}, {1280, 720, 3.6f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.h);
    Build(c.w, c.h);
    auto* tools = camNode->AddComponent<BaseTools>();
    auto* view = camNode->AddComponent<CameraView>();
    EXPECT_FLOAT_EQ(tools->AdaptationCamreaSize(), c.size);
    // CameraMove sized the camera on creation at screen height / 200, the same size.
    EXPECT_FLOAT_EQ(cam->orthographicSize, c.size);
    Frame();
    EXPECT_FLOAT_EQ(view->cameraSize, c.size);
    EXPECT_FLOAT_EQ(view->coefficient, static_cast<float>(c.w) / static_cast<float>(c.h));
  }
}

}  // namespace
}  // namespace malltest
