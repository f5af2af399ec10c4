#include "platform/ui/RectMask.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "UiTestScene.h"
#include "platform/core/Template.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Texture.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/InteractiveUiComponents.h"
#include "support/RecordingBackend.h"

namespace engine::test {
namespace {

// 540 x 960 output: 0.375 pixels per canvas unit, the canvas's y up, the output's y down.
class RectMaskDraw : public UiFixture {
 protected:
  Image* Box(Node* parent, const char* name, Rect r, Color c) {
    auto* rt = Child(parent, name, {0, 0}, {0, 0}, {0, 0}, {r.x, r.y}, {r.w, r.h});
    auto* img = rt->GetNode()->AddComponent<Image>();
    img->color = c;
    return img;
  }
  // The fills drawn, by colour's red channel (each box gets its own).
  std::vector<RecordingBackend::Call> Draw() {
    backend.calls.clear();
    RenderContext rc(backend, nullptr);
    CanvasRenderer::DrawAll(rc);
    return backend.calls;
  }
  static Rect Px(Rect canvas) {
    const float s = 0.375f;
    return {canvas.x * s, 960 - (canvas.y + canvas.h) * s, canvas.w * s, canvas.h * s};
  }
  const RecordingBackend::Call* Drawn(const std::vector<RecordingBackend::Call>& calls, float red) {
    for (const auto& c : calls)
      if (std::abs(c.color.r - red) < 1e-4f) return &c;
    return nullptr;
  }
  RecordingBackend backend{540, 960};
};

// The viewport covers canvas (100, 100)–(500, 500); its boxes are children positioned in its rect.
TEST_F(RectMaskDraw, ChildrenDrawOnlyInsideTheMaskRect) {
  Node* view = Box(canvasNode, "View", {100, 100, 400, 400}, {0.9f, 0, 0, 0})->GetNode();
  view->AddComponent<RectMask>();
  struct Case {
    const char* name;
    Rect local;                  // in the viewport's rect
    std::optional<Rect> canvas;  // what shows, or nothing
  };
  const Case cases[] = {
      {"inside", {50, 50, 100, 100}, Rect{150, 150, 100, 100}},
      {"right of it", {500, 50, 100, 100}, std::nullopt},
      {"below it", {50, -300, 100, 100}, std::nullopt},
      {"across the right edge", {350, 50, 100, 100}, Rect{450, 150, 50, 100}},
      {"across the top edge", {50, 350, 100, 100}, Rect{150, 450, 100, 50}},
      {"larger on every side", {-100, -100, 600, 600}, Rect{100, 100, 400, 400}},
      {"touching the edge only", {400, 50, 100, 100}, std::nullopt},
  };
  float red = 0.1f;
  std::vector<std::pair<float, const Case*>> boxes;
  for (const Case& c : cases) {
    Box(view, c.name, c.local, {red, 0, 0, 1});
    boxes.push_back({red, &c});
    red += 0.05f;
  }
  // A sibling of the viewport is not clipped.
  Box(canvasNode, "Outside", {600, 600, 100, 100}, {0.05f, 0, 0, 1});
  const auto calls = Draw();
  for (auto [r, c] : boxes) {
    const auto* call = Drawn(calls, r);
    if (!c->canvas) {
      EXPECT_EQ(call, nullptr) << c->name;
      continue;
    }
    ASSERT_NE(call, nullptr) << c->name;
    EXPECT_TRUE(RectNear(call->dst, Px(*c->canvas))) << c->name;
  }
  ASSERT_NE(Drawn(calls, 0.05f), nullptr);
  EXPECT_TRUE(RectNear(Drawn(calls, 0.05f)->dst, Px({600, 600, 100, 100})));
}

TEST_F(RectMaskDraw, NestedMasksShowTheirOverlapAndADisabledMaskClipsNothing) {
  Node* outer = Box(canvasNode, "Outer", {100, 100, 400, 400}, {0, 0, 0, 0})->GetNode();
  auto* outerMask = outer->AddComponent<RectMask>();
  Node* inner = Box(outer, "Inner", {200, 200, 400, 400}, {0, 0, 0, 0})->GetNode();  // canvas 300–700
  inner->AddComponent<RectMask>();
  Box(inner, "Wide", {-300, -300, 1000, 1000}, {0.5f, 0, 0, 1});
  auto calls = Draw();
  ASSERT_NE(Drawn(calls, 0.5f), nullptr);
  EXPECT_TRUE(RectNear(Drawn(calls, 0.5f)->dst, Px({300, 300, 200, 200})));
  outerMask->SetEnabled(false);
  calls = Draw();
  ASSERT_NE(Drawn(calls, 0.5f), nullptr);
  EXPECT_TRUE(RectNear(Drawn(calls, 0.5f)->dst, Px({300, 300, 400, 400})));
}

// A picture cut at the mask keeps the matching part of itself: its uv shrinks with its rect.
TEST(RectMaskPicture, ACutPictureShowsTheMatchingPartOfItself) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
  auto tex = Texture::FromSurface(s);
  ASSERT_TRUE(tex);
  RecordingBackend backend{1000, 1000};
  RenderContext rc(backend, nullptr);
  rc.SetCanvasMapping({0, 0, 1000, 1000}, 1);
  // Canvas (0, 0)–(100, 100); the clip keeps its right half and its lower quarter.
  rc.SetCanvasClip(Rect{50, -20, 100, 45});
  rc.DrawTexture(*tex, {0, 0, 1, 1}, {0, 0, 100, 100}, {1, 1, 1, 1});
  ASSERT_EQ(backend.calls.size(), 1u);
  EXPECT_TRUE(RectNear(backend.calls[0].dst, {50, 975, 50, 25}));
  EXPECT_TRUE(RectNear(backend.calls[0].uv, {0.5f, 0, 0.5f, 0.25f}, 1e-5f));
  // A rotated picture is kept whole while it reaches the clip and skipped once it cannot.
  rc.DrawTexture(*tex, {0, 0, 1, 1}, {0, 30, 100, 100}, {1, 1, 1, 1}, 45);
  ASSERT_EQ(backend.calls.size(), 2u);
  EXPECT_TRUE(RectNear(backend.calls[1].dst, {0, 870, 100, 100}));
  rc.DrawTexture(*tex, {0, 0, 1, 1}, {300, 300, 100, 100}, {1, 1, 1, 1}, 45);
  EXPECT_EQ(backend.calls.size(), 2u);
  // Without a clip everything draws whole again.
  rc.SetCanvasClip(std::nullopt);
  rc.DrawTexture(*tex, {0, 0, 1, 1}, {300, 300, 100, 100}, {1, 1, 1, 1});
  ASSERT_EQ(backend.calls.size(), 3u);
  EXPECT_TRUE(RectNear(backend.calls[2].uv, {0, 0, 1, 1}));
}

// 720 x 1280 output (half a pixel per canvas unit) with the event system.
using RectMaskPointer = UiTestScene;

TEST_F(RectMaskPointer, PartsOutsideTheMaskTakeNoPointerEvents) {
  Node* below = Box(canvasNode, "Below", {0, 0, 1440, 2560});
  auto* belowHeard = below->AddComponent<Recorder>();
  Node* view = Box(canvasNode, "View", {100, 100, 400, 400});
  view->AddComponent<RectMask>();
  Node* row = Box(view, "Row", {0, 300, 800, 200});  // canvas (100, 400)–(900, 600), half outside
  auto* rowHeard = row->AddComponent<Recorder>();

  Click({300, 450});  // inside the viewport
  EXPECT_EQ(rowHeard->Clicks(), 1);
  EXPECT_EQ(belowHeard->Clicks(), 0);
  Click({700, 450});  // on the row, right of the viewport: the row is not there
  EXPECT_EQ(rowHeard->Clicks(), 1);
  EXPECT_EQ(belowHeard->Clicks(), 1);
  Click({300, 550});  // on the row, above the viewport
  EXPECT_EQ(rowHeard->Clicks(), 1);
  EXPECT_EQ(belowHeard->Clicks(), 2);
  // Switched off, the mask lets the whole row take the pointer.
  view->GetComponent<RectMask>()->SetEnabled(false);
  Click({700, 450});
  EXPECT_EQ(rowHeard->Clicks(), 2);
}

TEST_F(RectMaskPointer, AMaskTemplateFieldReadsAndRegisters) {
  RegisterDrawingUiComponents();
  RegisterInteractiveUiComponents();
  std::string error;
  auto tmpl = Template::FromText(R"({"name": "V", "components": [{"type": "RectTransform"}, {"type": "RectMask"}]})",
                                 "test", &error);
  ASSERT_TRUE(tmpl) << error;
  Node* n = tmpl->Instantiate(canvasNode, &error);
  ASSERT_TRUE(n) << error;
  EXPECT_NE(n->GetComponent<RectMask>(), nullptr);
}

}  // namespace
}  // namespace engine::test
