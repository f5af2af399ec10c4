/*
 * Checks that an orthographic camera converts between world units and screen pixels in both
 * directions, that the newest living camera counts as the main one, and that a template can fill
 * in a camera's fields. The world and the screen size are shared state, so the fixture resets the
 * world and sets a 540 x 960 screen before each test. The expected numbers follow from that size,
 * the camera node's position and its orthographic size.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Node.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Screen.h"

namespace engine::test {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    Screen::SetSize(540, 960);
    RegisterRenderComponents();
  }
  void TearDown() override { World::Get().Reset(); }
  Camera* MakeCamera(const char* name, Vec3 at, float size) {
    Node* n = Node::Create(name);
    n->SetLocalPosition(at);
    auto* cam = n->AddComponent<Camera>();
    cam->orthographicSize = size;
    return cam;
  }
};

TEST_F(CameraTest, ShowsTwiceTheSizeOfTheWorldAcrossTheHeight) {
  Camera* cam = MakeCamera("Main Camera", {2, 3, -10}, 5);
  // 960 px over 2 x 5 units.
  EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), 96);
  EXPECT_FLOAT_EQ(cam->Aspect(), 0.5625f);
  Vec3 centre = cam->WorldToScreenPoint({2, 3, 0});
  EXPECT_FLOAT_EQ(centre.x, 270);
  EXPECT_FLOAT_EQ(centre.y, 480);
  // z is the depth in front of the camera: 0 - (-10).
  EXPECT_FLOAT_EQ(centre.z, 10);
  // World y up is screen y down.
  Vec3 origin = cam->WorldToScreenPoint({0, 0, 0});
  // 270 + (0 - 2) x 96; below, 480 + 3 x 96.
  EXPECT_FLOAT_EQ(origin.x, 78);
  EXPECT_FLOAT_EQ(origin.y, 768);
  Vec3 top = cam->ScreenToWorldPoint({270, 0, 10});
  // Pixel row 0 lies 480 px, or 5 units, above the camera's y of 3.
  EXPECT_FLOAT_EQ(top.y, 8);
  EXPECT_FLOAT_EQ(top.z, 0);
}

TEST_F(CameraTest, ScreenAndWorldRoundTrip) {
  Camera* cam = MakeCamera("Main Camera", {-4.5f, 12, -10}, 7.5f);
  const Vec3 points[] = {{0, 0, 10}, {540, 960, 10}, {13.5f, 700.25f, 10}, {270, 480, 3}};
  // The same camera must follow the new size: 64 px per unit, then 72.
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1920, 1080}}) {
    Screen::SetSize(w, h);
    for (Vec3 p : points) {
      Vec3 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(p));
      EXPECT_NEAR(back.x, p.x, 1e-3);
      EXPECT_NEAR(back.y, p.y, 1e-3);
      EXPECT_NEAR(back.z, p.z, 1e-4);
    }
  }
}

TEST_F(CameraTest, TheLatestCameraIsMainUntilItGoes) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* first = MakeCamera("First", {}, 5);
  Camera* second = MakeCamera("Second", {}, 5);
  EXPECT_EQ(Camera::Main(), second);
  // Destroying the newest hands the role back to the earlier camera.
  DestroyImmediate(second->GetNode());
  EXPECT_EQ(Camera::Main(), first);
  DestroyImmediate(first->GetNode());
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, ReadsItsFieldsFromATemplate) {
  std::string error;
  auto t = Template::FromText(R"({"name": "Main Camera", "position": [0, 1, -10], "components": [
      {"type": "Camera", "orthographicSize": 6.4, "backgroundColor": "#102030"}]})",
                              "Prefabs/Camera.json", &error);
  ASSERT_TRUE(t) << error;
  Node* n = t->Instantiate(nullptr, &error);
  ASSERT_TRUE(n) << error;
  auto* cam = n->GetComponent<Camera>();
  ASSERT_TRUE(cam);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 6.4f);
  EXPECT_NEAR(cam->backgroundColor.g, 0x20 / 255.0f, 1e-4);
  EXPECT_EQ(Camera::Main(), cam);
}

}  // namespace
}  // namespace engine::test
