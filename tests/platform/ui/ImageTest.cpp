/*
 * Checks the quad an image produces, first through the static helpers for fill and aspect, then
 * through whole draws recorded by a backend that stands in for the screen. A draw passes from the
 * canvases through the renderer to the backend, and the tests read place, colour and order from
 * the recorded calls. Canvas units have their origin at the lower left and recorded pixels at the
 * top left, so expected places are flipped in y. The last tests build images from template text
 * and check the fields and the error message.
 */
#include "platform/ui/Image.h"

#include <string>

#include "UiFixture.h"
#include "platform/core/Template.h"
#include "platform/render/RenderContext.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRenderer.h"
#include "support/RecordingBackend.h"

namespace engine::test {
namespace {

class ImageTest : public UiFixture {
 protected:
  Image* Panel(Node* parent, Rect r) {
    auto* rt = Child(parent, "Panel", {0, 0}, {0, 0}, {0, 0}, {r.x, r.y}, {r.w, r.h});
    return rt->GetNode()->AddComponent<Image>();
  }
  // Draws the UI at 540 x 960 (0.375 px per canvas unit) and returns what was drawn.
  std::vector<RecordingBackend::Call> Draw() {
    // The backend lives as long as the test, so old calls are dropped and a second Draw returns
    // only its own.
    backend.calls.clear();
    RenderContext rc(backend, nullptr);
    CanvasRenderer::DrawAll(rc);
    return backend.calls;
  }
  RecordingBackend backend{540, 960};
};

struct FillCase {
  FillMethod method;
  float amount;
  Rect dst, uv;
};

TEST_F(ImageTest, FillShowsThePartFromTheLeftOrFromTheBottom) {
  const Rect r{10, 20, 100, 50};
  // The texture part shrinks along with the quad, so a fill cuts the picture off and does not
  // squeeze it: 0.25 of 100 gives width 25 and u up to 0.25. Amounts outside 0 to 1 are clamped,
  // and None ignores the amount.
  const FillCase cases[] = {
      {FillMethod::Horizontal, 0.25f, {10, 20, 25, 50}, {0, 0, 0.25f, 1}},
      {FillMethod::Horizontal, 1, {10, 20, 100, 50}, {0, 0, 1, 1}},
      {FillMethod::Horizontal, 0, {10, 20, 0, 50}, {0, 0, 0, 1}},
      {FillMethod::Vertical, 0.6f, {10, 20, 100, 30}, {0, 0, 1, 0.6f}},
      {FillMethod::Vertical, 1.5f, {10, 20, 100, 50}, {0, 0, 1, 1}},
      {FillMethod::Vertical, -0.2f, {10, 20, 100, 0}, {0, 0, 1, 0}},
      {FillMethod::None, 0.3f, {10, 20, 100, 50}, {0, 0, 1, 1}},
  };
  for (const auto& c : cases) {
    Image::Quad q = Image::FillQuad(r, c.amount, c.method);
    EXPECT_TRUE(RectNear(q.dst, c.dst)) << static_cast<int>(c.method) << " " << c.amount;
    EXPECT_TRUE(RectNear(q.uv, c.uv, 1e-5f)) << static_cast<int>(c.method) << " " << c.amount;
  }
}

TEST_F(ImageTest, PreserveAspectFitsThePictureCentred) {
  // The smaller ratio wins: min(200 / 100, 200 / 50) = 2 gives 200 x 100, and half of the 100 left
  // over puts it at y = 50.
  EXPECT_TRUE(RectNear(Image::FitAspect({0, 0, 200, 200}, {100, 50}), {0, 50, 200, 100}));
  EXPECT_TRUE(RectNear(Image::FitAspect({0, 0, 200, 200}, {50, 100}), {50, 0, 100, 200}));
  // The rectangle's own origin is kept: x = 10 + (300 - 100) / 2 = 110.
  EXPECT_TRUE(RectNear(Image::FitAspect({10, 10, 300, 100}, {96, 96}), {110, 10, 100, 100}));
}

TEST_F(ImageTest, WithoutASpriteItFillsItsRectInItsColour) {
  Image* img = Panel(canvasNode, {0, 0, 400, 800});
  img->color = {1, 0, 0, 1};
  auto calls = Draw();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_FALSE(calls[0].texture);
  // 400 x 800 canvas units at the lower-left are 150 x 300 pixels at the bottom of the screen.
  EXPECT_TRUE(RectNear(calls[0].dst, {0, 660, 150, 300}));
  EXPECT_EQ(calls[0].color, (Color{1, 0, 0, 1}));

  img->fillMethod = FillMethod::Vertical;
  img->fillAmount = 0.5f;
  calls = Draw();
  ASSERT_EQ(calls.size(), 1u);
  // Half of the 300 pixels remains, at the bottom of the rectangle, so its top moves down from 660
  // to 810.
  EXPECT_TRUE(RectNear(calls[0].dst, {0, 810, 150, 150}));
}

TEST_F(ImageTest, CanvasGroupsFadeEverythingBelowThem) {
  Image* outer = Panel(canvasNode, {0, 0, 400, 400});
  Image* inner = Panel(outer->GetNode(), {0, 0, 100, 100});
  Image* cleared = Panel(canvasNode, {0, 0, 100, 100});
  outer->GetNode()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  inner->GetNode()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  inner->color = {1, 1, 1, 0.8f};
  cleared->GetNode()->AddComponent<CanvasGroup>()->alpha = 0;
  auto calls = Draw();
  // The image under the group with alpha 0 is not drawn at all, so only outer and inner are left.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_FLOAT_EQ(calls[0].color.a, 0.5f);
  // Its own 0.8 times both groups: 0.8 x 0.5 x 0.5 = 0.2.
  EXPECT_FLOAT_EQ(calls[1].color.a, 0.2f);
}

TEST_F(ImageTest, CanvasesDrawBySortingOrder) {
  Panel(canvasNode, {0, 0, 100, 100})->color = {1, 0, 0, 1};
  Node* overlayNode = Node::Create("Overlay");
  // This canvas is created last but must be drawn first, as -1 sorts below the other canvas.
  overlayNode->AddComponent<Canvas>()->sortingOrder = -1;
  overlayNode->AddComponent<RectTransform>();
  Panel(overlayNode, {0, 0, 100, 100})->color = {0, 0, 1, 1};
  auto calls = Draw();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(calls[1].color, (Color{1, 0, 0, 1}));
}

TEST_F(ImageTest, ReadsItsFieldsFromATemplate) {
  std::string error;
  auto t = Template::FromText(R"({"name": "Bar", "components": [{"type": "RectTransform"},
      {"type": "Image", "sprite": "images/splash/progress_fill", "color": "#FF000080",
       "fillAmount": 0.4, "fillMethod": "Horizontal", "preserveAspect": true, "raycastTarget": false}]})",
                              "Prefabs/Bar.json", &error);
  ASSERT_TRUE(t) << error;
  Node* n = t->Instantiate(canvasNode, &error);
  ASSERT_TRUE(n) << error;
  auto* img = n->GetComponent<Image>();
  ASSERT_TRUE(img);
  EXPECT_EQ(img->sprite, "images/splash/progress_fill");
  // The last two hex digits are alpha: 80 is 128 of 255.
  EXPECT_NEAR(img->color.a, 128 / 255.0f, 1e-4);
  EXPECT_FLOAT_EQ(img->fillAmount, 0.4f);
  EXPECT_EQ(img->fillMethod, FillMethod::Horizontal);
  EXPECT_TRUE(img->preserveAspect);
  EXPECT_FALSE(img->raycastTarget);
}

TEST_F(ImageTest, AnUnknownFillMethodFailsTheTemplate) {
  std::string error;
  auto t = Template::FromText(R"({"name": "Bar", "components": [{"type": "Image", "fillMethod": "Radial360"}]})",
                              "Prefabs/Bar.json", &error);
  // The bad value may be refused while parsing or while instantiating. Either way there is no
  // node, and error holds the reason.
  Node* n = t ? t->Instantiate(canvasNode, &error) : nullptr;
  EXPECT_FALSE(n);
  // The message has to name both the template's path and the rejected value, so that the faulty
  // entry can be found.
  EXPECT_NE(error.find("Prefabs/Bar.json"), std::string::npos) << error;
  EXPECT_NE(error.find("Radial360"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::test
