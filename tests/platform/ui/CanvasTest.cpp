/*
 * Checks how a canvas of 1440 x 2560 units is fitted to the screen, converts points between the
 * two, lists its graphics in draw order and picks the main canvas. The scale and screen area
 * follow from the current screen size, so the tests set that size first and then ask the canvas.
 * Pixels count y down from the top and canvas units count y up from the bottom, so each conversion
 * flips y.
 */
#include "platform/ui/Canvas.h"

#include <vector>

#include "UiFixture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace engine::test {
namespace {

class CanvasTest : public UiFixture {
 protected:
  Image* ImageOn(Node* parent, const char* name) {
    Node* n = Node::Create(name);
    n->SetParent(parent);
    n->AddComponent<RectTransform>();
    return n->AddComponent<Image>();
  }
};

struct ScreenCase {
  int w, h;
  float scale;
  Rect area;  // pixels, top-left origin
};

TEST_F(CanvasTest, ScalesToFitAndCentresWithBars) {
  // The scale is the smaller of w / 1440 and h / 2560. For 1920 x 1080 that is 1080 / 2560 =
  // 0.421875, so the canvas is 607.5 pixels wide and each side bar takes (1920 - 607.5) / 2 =
  // 656.25.
  const ScreenCase cases[] = {
      {540, 960, 0.375f, {0, 0, 540, 960}},                 // same proportions: no bars
      {1920, 1080, 0.421875f, {656.25f, 0, 607.5f, 1080}},  // wide window: bars left and right
      {540, 1200, 0.375f, {0, 120, 540, 960}},              // taller phone: bars above and below
      {1440, 2560, 1, {0, 0, 1440, 2560}},
  };
  for (const auto& c : cases) {
    Screen::SetSize(c.w, c.h);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale) << c.w << "x" << c.h;
    EXPECT_TRUE(RectNear(canvas->ScreenArea(), c.area)) << c.w << "x" << c.h;
  }
}

TEST_F(CanvasTest, MapsScreenPixelsToCanvasUnitsWithYUp) {
  Screen::SetSize(540, 960);
  EXPECT_EQ(canvas->ScreenToCanvas({0, 960}), (Vec2{0, 0}));
  EXPECT_EQ(canvas->ScreenToCanvas({0, 0}), (Vec2{0, 2560}));
  EXPECT_EQ(canvas->ScreenToCanvas({270, 480}), (Vec2{720, 1280}));
  Screen::SetSize(1920, 1080);
  Vec2 lowerLeft = canvas->ScreenToCanvas({656.25f, 1080});
  EXPECT_NEAR(lowerLeft.x, 0, 1e-3);
  EXPECT_NEAR(lowerLeft.y, 0, 1e-3);
  // The bars lie outside the canvas.
  EXPECT_LT(canvas->ScreenToCanvas({100, 500}).x, 0);
  EXPECT_GT(canvas->ScreenToCanvas({1900, 500}).x, 1440);
}

TEST_F(CanvasTest, ScreenToCanvasRoundTrips) {
  // Some points lie in the bars or beyond the smaller screen. They must come back too, so neither
  // conversion may clamp.
  const Vec2 points[] = {{0, 0}, {13, 977}, {270, 480}, {539, 1}, {1919, 1079}, {800.5f, 200.25f}};
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1920, 1080}}) {
    Screen::SetSize(w, h);
    for (Vec2 p : points) {
      Vec2 back = canvas->CanvasToScreen(canvas->ScreenToCanvas(p));
      EXPECT_NEAR(back.x, p.x, 1e-3) << w << "x" << h;
      EXPECT_NEAR(back.y, p.y, 1e-3) << w << "x" << h;
    }
  }
}

TEST_F(CanvasTest, CollectsActiveGraphicsBackToFront) {
  Image* back = ImageOn(canvasNode, "Back");
  Image* backChild = ImageOn(back->GetNode(), "BackChild");
  Image* hidden = ImageOn(canvasNode, "Hidden");
  // This image is active and enabled itself, but its inactive parent keeps it out.
  ImageOn(hidden->GetNode(), "UnderHidden");
  Image* off = ImageOn(canvasNode, "Off");
  Image* front = ImageOn(canvasNode, "Front");
  // Two graphics on one node are listed in the order they were added.
  Image* second = front->GetNode()->AddComponent<Image>();
  hidden->GetNode()->SetActive(false);
  off->SetEnabled(false);

  std::vector<Graphic*> out;
  canvas->CollectGraphics(out);
  std::vector<Graphic*> expected{back, backChild, front, second};
  EXPECT_EQ(out, expected);

  // Moving a sibling changes the draw order.
  back->GetNode()->SetSiblingIndex(3);
  out.clear();
  canvas->CollectGraphics(out);
  // The siblings are now Hidden, Off, Front, Back. BackChild moves along with its parent.
  expected = {front, second, back, backChild};
  EXPECT_EQ(out, expected);
}

TEST_F(CanvasTest, MainIsTheFirstLiveRootCanvas) {
  EXPECT_EQ(Canvas::Main(), canvas);
  Node* nested = Node::Create("Nested");
  nested->SetParent(canvasNode);
  auto* inner = nested->AddComponent<Canvas>();
  Node* other = Node::Create("Overlay");
  auto* overlay = other->AddComponent<Canvas>();
  EXPECT_TRUE(inner->IsNested());
  // A canvas below another one is not a root, so inner is missing here.
  EXPECT_EQ(Canvas::RootCanvases(), (std::vector<Canvas*>{canvas, overlay}));

  DestroyImmediate(canvasNode);
  EXPECT_EQ(Canvas::Main(), overlay);
  // An inactive canvas does not count as live, which leaves no main canvas.
  other->SetActive(false);
  EXPECT_EQ(Canvas::Main(), nullptr);
}

}  // namespace
}  // namespace engine::test
