/*
 * Draws whole frames through FrameRenderer and checks the result in two ways. A RecordingBackend
 * keeps the draw calls, so exact rectangles can be compared, while renderers built with a null
 * backend save a PNG whose pixels are read back. The cases cover sprite order and transforms, UI
 * images on a canvas, the screen size, screenshots and extra layers. Sprites need a main camera to
 * reach the expected pixels, and layers are registered statically, outside any one renderer.
 */
#include "platform/render/FrameRenderer.h"

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/RecordingBackend.h"
#include "support/RenderFixture.h"

namespace engine::test {
namespace {

class FrameRendererTest : public RenderFixture {
 protected:
  // The position is set after the parent, so it is local to that parent. The 1 x 1 size keeps the
  // drawn area independent of any picture.
  SpriteRenderer* Sprite(const char* name, Vec3 at, int order, Node* parent = nullptr) {
    Node* n = Node::Create(name);
    if (parent) n->SetParent(parent);
    n->SetLocalPosition(at);
    auto* s = n->AddComponent<SpriteRenderer>();
    s->sortingOrder = order;
    s->size = {1, 1};
    return s;
  }
  // The orthographic size stays at its default, and the pixel sums in these tests count on it
  // giving a view 10 units tall.
  Camera* MainCamera() {
    Node* n = Node::Create("Main Camera");
    n->SetLocalPosition({0, 0, -10});
    return n->AddComponent<Camera>();
  }
  // A zero sizeDelta makes the image cover exactly the area between its anchors, which are
  // fractions of the canvas counted from the lower left.
  Image* UiImage(Node* canvasNode, Vec2 aMin, Vec2 aMax, Color c) {
    Node* n = Node::Create("Image");
    n->SetParent(canvasNode);
    auto* rt = n->AddComponent<RectTransform>();
    rt->anchorMin = aMin;
    rt->anchorMax = aMax;
    rt->sizeDelta = {0, 0};
    auto* img = n->AddComponent<Image>();
    img->color = c;
    return img;
  }
  Node* UiCanvas() {
    Node* n = Node::Create("Canvas");
    n->AddComponent<Canvas>();
    n->AddComponent<RectTransform>();
    return n;
  }
  // A failed save is recorded but the path is still returned, so callers check Loaded() before
  // they read pixels.
  std::string Shot(const FrameRenderer& fr) {
    std::string path = (dir / "shot.png").string();
    EXPECT_TRUE(fr.SaveScreenshot(path));
    return path;
  }
};

TEST_F(FrameRendererTest, SpritesDrawBySortingOrderThenHierarchy) {
  auto* a = Sprite("A", {}, 1);
  auto* b = Sprite("B", {}, 0);
  auto* bChild = Sprite("BChild", {}, 1, b->GetNode());
  auto* c = Sprite("C", {}, 0);
  // With order -5 these two would come first if they were collected, so their absence shows that
  // both an inactive node and a disabled component are left out.
  auto* hidden = Sprite("Hidden", {}, -5);
  hidden->GetNode()->SetActive(false);
  auto* off = Sprite("Off", {}, -5);
  off->SetEnabled(false);
  std::vector<const SpriteRenderer*> out;
  FrameRenderer::CollectSprites(out);
  // Order 0 gives B, C and order 1 gives A, BChild. Equal orders fall back to the hierarchy, and a
  // child's order is compared with all the others, not only inside its parent.
  EXPECT_EQ(out, (std::vector<const SpriteRenderer*>{b, c, a, bChild}));
}

TEST_F(FrameRendererTest, SpritesMapThroughTheMainCamera) {
  MainCamera();
  auto* s = Sprite("Floor", {1, -2, 0}, 0);
  s->color = {0, 0, 1, 1};
  s->GetNode()->SetLocalScale({2, 1, 1});
  auto backend = std::make_unique<RecordingBackend>(540, 960);
  // The renderer takes ownership of the backend, so this raw pointer is good only while fr lives.
  RecordingBackend* rec = backend.get();
  FrameRenderer fr(std::move(backend));
  fr.Render();
  ASSERT_EQ(rec->calls.size(), 1u);
  // 96 px per unit: 2 x 1 units centred on (1, -2).
  EXPECT_FLOAT_EQ(rec->calls[0].dst.x, 270);
  // The top edge is 480 + 2 x 96 - 48, because dst.y is the upper edge of a 96 px tall sprite.
  EXPECT_FLOAT_EQ(rec->calls[0].dst.y, 624);
  EXPECT_FLOAT_EQ(rec->calls[0].dst.w, 192);
  EXPECT_FLOAT_EQ(rec->calls[0].dst.h, 96);
  EXPECT_EQ(rec->presents, 1);
  EXPECT_EQ(fr.LastDrawCalls(), 1);
}

TEST_F(FrameRendererTest, ASpriteUnderATurnedParentDrawsWhereTheTurnPutsIt) {
  WritePng("blue", 8, 8, 0, 0, 255);
  MainCamera();
  Node* arm = Node::Create("Arm");
  // The parent's scale applies before its turn: (1, 0) becomes (2, 0), then (0, 2).
  arm->SetLocalRotation(arm->LocalRotation().WithZ(90));
  arm->SetLocalScale({2, 2, 1});
  auto* s = Sprite("Hand", {1, 0, 0}, 0, arm);  // one unit along the arm: two units up once turned
  s->sprite = "images/blue";
  auto backend = std::make_unique<RecordingBackend>(540, 960);
  RecordingBackend* rec = backend.get();
  FrameRenderer fr(std::move(backend));
  fr.Render();
  ASSERT_EQ(rec->calls.size(), 1u);
  // 96 px per unit: a 2 x 2 unit square centred on (0, 2), turned by 90 degrees.
  EXPECT_FLOAT_EQ(rec->calls[0].dst.x, 270 - 96);
  EXPECT_FLOAT_EQ(rec->calls[0].dst.y, 480 - 2 * 96 - 96);
  EXPECT_FLOAT_EQ(rec->calls[0].dst.w, 192);
  // The turn travels beside dst, which holds the rectangle before it is rotated about its centre.
  EXPECT_FLOAT_EQ(rec->calls[0].rotation, 90);
  // In world space y is the lower edge: centre 2 minus half of the 2 unit height.
  EXPECT_EQ(s->WorldRect().y, 1);
}

TEST_F(FrameRendererTest, ATurnedFlatSpriteIsDrawnTurned) {
  MainCamera();
  auto* s = Sprite("Beam", {0, 0, 0}, 0);
  s->size = {4, 0.5f};
  s->GetNode()->SetLocalRotation(s->GetNode()->LocalRotation().WithZ(90));
  FrameRenderer fr(nullptr);
  PngPixels png(Shot(fr));
  ASSERT_TRUE(png.Loaded());
  // 96 px per unit around (270, 480): upright, 48 px wide and 384 px tall.
  EXPECT_EQ(png.Rgb(270, 480 - 170), 0xFFFFFFu);
  EXPECT_EQ(png.Rgb(270 + 100, 480), 0x000000u);  // where it lay before the turn
  EXPECT_EQ(png.Rgb(270 + 30, 480), 0x000000u);
}

TEST_F(FrameRendererTest, ASpriteWithoutASizeTakesItsPictureAtOneHundredPixelsPerUnit) {
  WriteSvg("crate", 150, 50, "#00FF00");
  MainCamera();
  auto* s = Sprite("Crate", {}, 0);
  s->sprite = "images/crate";
  // A zero size asks for the picture's own: 150 x 50 px at 100 px per unit gives 1.5 x 0.5 units,
  // centred on the node.
  s->size = {0, 0};
  Rect r = s->WorldRect();
  EXPECT_FLOAT_EQ(r.w, 1.5f);
  EXPECT_FLOAT_EQ(r.h, 0.5f);
  EXPECT_FLOAT_EQ(r.x, -0.75f);
}

TEST_F(FrameRendererTest, TheNullBackendSkipsTheWholeFrame) {
  MainCamera();
  Sprite("Floor", {}, 0);
  UiImage(UiCanvas(), {0, 0}, {1, 1}, {1, 0, 0, 1});
  FrameRenderer fr(std::make_unique<NullRenderBackend>());
  fr.Render();
  // Both a sprite and an image were there to draw, so zero shows that the frame was skipped before
  // anything was counted.
  EXPECT_EQ(fr.LastDrawCalls(), 0);
  EXPECT_EQ(FrameRenderer::Current(), &fr);
}

TEST_F(FrameRendererTest, TheScreenFollowsTheBackendOutput) {
  FrameRenderer fr(std::make_unique<RecordingBackend>(800, 600));
  // Rendering copies the backend's output size to Screen.
  fr.Render();
  EXPECT_EQ(Screen::Width(), 800);
  EXPECT_EQ(Screen::Height(), 600);
}

TEST_F(FrameRendererTest, ScreenshotShowsTheUiHeadless) {
  Node* canvas = UiCanvas();
  UiImage(canvas, {0, 0}, {1, 1}, {0, 0, 0, 1});
  // Added later, so it draws over the black image. It covers x 0 to 270 and y 480 to 960.
  UiImage(canvas, {0, 0}, {0.5f, 0.5f}, {1, 0, 0, 1});
  FrameRenderer fr(nullptr);
  PngPixels png(Shot(fr));
  ASSERT_TRUE(png.Loaded());
  EXPECT_EQ(png.Width(), 540);
  EXPECT_EQ(png.Height(), 960);
  EXPECT_EQ(png.Rgb(100, 700), 0xFF0000u);  // lower-left quarter
  EXPECT_EQ(png.Rgb(400, 200), 0x000000u);  // upper right
  EXPECT_EQ(png.Rgb(269, 481), 0xFF0000u);  // just inside the quarter's corner
  EXPECT_EQ(png.Rgb(271, 479), 0x000000u);  // just outside
}

TEST_F(FrameRendererTest, ScreenshotDrawsPicturesTheWorldAndLetterboxBars) {
  WriteSvg("green", 40, 40, "#00FF00");
  WritePng("blue", 8, 8, 0, 0, 255);
  // A landscape screen is wider than the canvas's 9:16 shape: 540 x 9 / 16 = 303.75, which leaves
  // a bar of about 328 px on each side. The world now draws at 54 px per unit, so the box spans x
  // 453 to 507.
  Screen::SetSize(960, 540);
  Camera* cam = MainCamera();
  cam->backgroundColor = {1, 1, 1, 1};
  Sprite("Box", {0, 0, 0}, 0)->sprite = "images/blue";
  Node* canvas = UiCanvas();
  UiImage(canvas, {0, 0}, {1, 0.25f}, {1, 1, 1, 1})->sprite = "images/green";
  FrameRenderer fr(nullptr);
  PngPixels png(Shot(fr));
  ASSERT_TRUE(png.Loaded());
  // The canvas is 303.75 px wide in the middle; the bars show the world behind.
  EXPECT_EQ(png.Rgb(480, 500), 0x00FF00u);  // the UI picture along the canvas bottom
  EXPECT_EQ(png.Rgb(480, 270), 0x0000FFu);  // the world sprite at the centre
  EXPECT_EQ(png.Rgb(50, 500), 0xFFFFFFu);   // left bar: camera background
  // Above the box and the UI picture, so the background shows inside the canvas too.
  EXPECT_EQ(png.Rgb(480, 100), 0xFFFFFFu);
}

TEST_F(FrameRendererTest, AVerticalFillShowsThePictureFromItsBottom) {
  // A picture red in its top half and blue in its bottom half.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Rect top{0, 0, 16, 8}, bottom{0, 8, 16, 8};
  SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  SDL_FillRect(s, &bottom, SDL_MapRGBA(s->format, 0, 0, 255, 255));
  IMG_SavePNG(s, (dir / "images" / "halves.png").c_str());
  SDL_FreeSurface(s);
  Node* canvas = UiCanvas();
  Image* img = UiImage(canvas, {0, 0}, {1, 1}, {1, 1, 1, 1});
  img->sprite = "images/halves";
  img->fillMethod = FillMethod::Vertical;
  img->fillAmount = 0.5f;
  FrameRenderer fr(nullptr);
  PngPixels png(Shot(fr));
  ASSERT_TRUE(png.Loaded());
  EXPECT_EQ(png.Rgb(270, 900), 0x0000FFu);  // the bottom half shows the picture's bottom, whole
  // Just below the fill edge at y 480. Were the whole picture squeezed into the filled half, this
  // point would be red.
  EXPECT_EQ(png.Rgb(270, 500), 0x0000FFu);
  EXPECT_EQ(png.Rgb(270, 300), 0x000000u);  // the top half is not filled
}

TEST_F(FrameRendererTest, ScreenshotToABadPathFailsWithALogLine) {
  FrameRenderer fr(nullptr);
  LogCapture log;
  // The missing folders are not created, so the save reports failure.
  EXPECT_FALSE(fr.SaveScreenshot((dir / "no" / "such" / "folder" / "x.png").string()));
  EXPECT_TRUE(log.Contains("x.png"));
}

TEST_F(FrameRendererTest, LayersDrawInOrderAndCanBeRemoved) {
  std::vector<int> seen;
  // Registered first but with the higher order, so it must run second. Both callbacks hold a
  // reference to seen and are removed before it goes out of scope.
  FrameRenderer::SetLayer("test.b", 2000, [&](RenderContext&) { seen.push_back(2); });
  FrameRenderer::SetLayer("test.a", 1500, [&](RenderContext&) { seen.push_back(1); });
  FrameRenderer fr(std::make_unique<RecordingBackend>(540, 960));
  fr.Render();
  // A null callback removes the layer with that name.
  FrameRenderer::SetLayer("test.a", 0, nullptr);
  fr.Render();
  FrameRenderer::SetLayer("test.b", 0, nullptr);
  fr.Render();
  // The first frame adds 1, 2, the second only 2, and the third nothing.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 2}));
}

}  // namespace
}  // namespace engine::test
