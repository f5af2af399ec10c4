#include "platform/resources/TextureCache.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/RenderFixture.h"

namespace engine::test {
namespace {

class TextureCacheTest : public RenderFixture {
 protected:
  TextureCache& cache = TextureCache::Shared();
};

// Step n stands for a scale of 2^(n/2), and a scale is rounded up to the next step. For 1.5, step
// 1 gives 1.414, which is too small, so step 2 is used; for 0.3, step -3 gives 0.354.
TEST_F(TextureCacheTest, ScaleStepsAreSquareRootsOfTwoRoundedUp) {
  EXPECT_EQ(TextureCache::ScaleStep(1), 0);
  EXPECT_EQ(TextureCache::ScaleStep(1.2f), 1);
  EXPECT_EQ(TextureCache::ScaleStep(1.4142f), 1);
  EXPECT_EQ(TextureCache::ScaleStep(1.5f), 2);
  EXPECT_EQ(TextureCache::ScaleStep(2), 2);
  EXPECT_EQ(TextureCache::ScaleStep(0.5f), -2);
  EXPECT_EQ(TextureCache::ScaleStep(0.3f), -3);
  for (float s : {0.1f, 0.37f, 1.0f, 1.9f, 3.3f, 10.0f}) {
    // Rounding up never leaves the texture smaller than the draw, and overshoots by less than one
    // step. The 0.999 allows for float error.
    EXPECT_GE(TextureCache::StepScale(TextureCache::ScaleStep(s)), s * 0.999f);
    EXPECT_LT(TextureCache::StepScale(TextureCache::ScaleStep(s)), s * 1.4143f);
  }
}

TEST_F(TextureCacheTest, RasterisesSvgAtTheSizeItIsDrawn) {
  WriteSvg("panel", 100, 50, "#FF0000");
  Vec2 natural;
  ASSERT_TRUE(cache.NaturalSize("images/panel", natural));
  EXPECT_EQ(natural, (Vec2{100, 50}));

  auto small = cache.Find("images/panel", 100, 50);
  ASSERT_TRUE(small);
  EXPECT_EQ(small->Width(), 100);
  EXPECT_EQ(small->Height(), 50);
  // Smaller than a cached rasterisation by up to two steps: reused.
  EXPECT_EQ(cache.Find("images/panel", 60, 30), small);
  // Much bigger: rasterised again, sharp at the new size and with the same proportions.
  auto big = cache.Find("images/panel", 400, 200);
  ASSERT_TRUE(big);
  EXPECT_NE(big, small);
  // Four times the natural size is exactly step 4, so 400 is enough; 566 is one step more, 400 *
  // 1.4142 rounded up.
  EXPECT_GE(big->Width(), 400);
  EXPECT_LT(big->Width(), 566);
  EXPECT_EQ(big->Width(), big->Height() * 2);
  // 3.8 times the natural size rounds up to the same step 4.
  EXPECT_EQ(cache.Find("images/panel", 380, 190), big);
  EXPECT_EQ(cache.Count(), 2);
}

TEST_F(TextureCacheTest, AStretchedDrawRasterisesForItsLongerSide) {
  WriteSvg("bar", 100, 100, "#FF0000");
  // The scales are 8 across and 1 down; the larger one decides, or the bar would be blurred along
  // its length.
  auto t = cache.Find("images/bar", 800, 100);
  ASSERT_TRUE(t);
  EXPECT_GE(t->Width(), 800);
}

TEST_F(TextureCacheTest, NoRasterisationExceedsTheSideLimit) {
  WriteSvg("huge", 1000, 500, "#FF0000");
  auto t = cache.Find("images/huge", 100000, 50000);
  ASSERT_TRUE(t);
  EXPECT_LE(t->Width(), TextureCache::kMaxSide);
  EXPECT_LE(t->Height(), TextureCache::kMaxSide);
}

TEST_F(TextureCacheTest, PngIsDecodedOnceAtItsOwnSize) {
  WritePng("icon", 12, 8, 0, 255, 0);
  auto a = cache.Find("images/icon", 100, 100);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Width(), 12);
  // The requested size plays no part for a PNG, so both requests share one texture.
  EXPECT_EQ(cache.Find("images/icon", 5, 5), a);
  Vec2 natural;
  EXPECT_TRUE(cache.NaturalSize("images/icon", natural));
  EXPECT_EQ(natural, (Vec2{12, 8}));
}

TEST_F(TextureCacheTest, SvgIsPreferredOverPngOfTheSameName) {
  WriteSvg("both", 10, 10, "#FF0000");
  WritePng("both", 64, 64, 0, 0, 255);
  Vec2 natural;
  ASSERT_TRUE(cache.NaturalSize("images/both", natural));
  EXPECT_EQ(natural, (Vec2{10, 10}));
}

TEST_F(TextureCacheTest, AMissingPictureLogsOneErrorNamingItAndDrawsNothing) {
  LogCapture log;
  EXPECT_EQ(cache.Find("images/nowhere", 10, 10), nullptr);
  EXPECT_EQ(cache.Find("images/nowhere", 500, 500), nullptr);
  Vec2 natural;
  EXPECT_FALSE(cache.NaturalSize("images/nowhere", natural));
  // Three requests but one error: the failure is remembered instead of being reported each time.
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_TRUE(log.Contains("images/nowhere"));

  // An Image showing it draws nothing, frame after frame, and logs nothing more.
  Node* canvas = Node::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();
  Node* n = Node::Create("Missing");
  n->SetParent(canvas);
  n->AddComponent<RectTransform>();
  n->AddComponent<Image>()->sprite = "images/nowhere";
  FrameRenderer fr(nullptr);
  std::string path = (dir / "shot.png").string();
  EXPECT_TRUE(fr.SaveScreenshot(path));
  EXPECT_TRUE(fr.SaveScreenshot(path));
  PngPixels png(path);
  ASSERT_TRUE(png.Loaded());
  EXPECT_EQ(png.Rgb(270, 480), 0x000000u);
  EXPECT_EQ(log.Errors(), 1);
}

// A panel scaled up from nothing has no size on its first frame: it asks for no picture, where a
// request for no size would rasterise the picture at its own full size.
TEST_F(TextureCacheTest, AnImageOfNoSizeAsksForNoPicture) {
  WriteSvg("panel", 1200, 800, "#FF0000");
  Node* canvas = Node::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();
  Node* n = Node::Create("Panel");
  n->SetParent(canvas);
  auto* rt = n->AddComponent<RectTransform>();
  rt->sizeDelta = {0, 0};
  n->AddComponent<Image>()->sprite = "images/panel";
  FrameRenderer fr(nullptr);
  std::string path = (dir / "shot.png").string();
  ASSERT_TRUE(fr.SaveScreenshot(path));
  EXPECT_EQ(cache.Count(), 0);
  EXPECT_EQ(cache.Bytes(), 0u);
  // Given a size, it is rasterised for it (at 540 x 960 a canvas unit is 0.375 px), not its own size.
  rt->sizeDelta = {400, 200};
  ASSERT_TRUE(fr.SaveScreenshot(path));
  EXPECT_EQ(cache.Count(), 1);
  EXPECT_LT(cache.Bytes(), 1200u * 800 * 4 / 4);
}

TEST_F(TextureCacheTest, ABrokenPictureLogsAndDrawsNothing) {
  // The temporary stream closes at the end of the statement, so the bytes are on disk before Find
  // reads them.
  std::ofstream(dir / "images" / "broken.png") << "not a png";
  std::ofstream(dir / "images" / "bad.svg") << "<svg><g></svg>";
  LogCapture log;
  EXPECT_EQ(cache.Find("images/broken", 10, 10), nullptr);
  EXPECT_EQ(cache.Find("images/bad", 10, 10), nullptr);
  EXPECT_TRUE(log.Contains("images/broken"));
  EXPECT_TRUE(log.Contains("images/bad"));
}

TEST_F(TextureCacheTest, PathsCannotLeaveTheResourceFolder) {
  LogCapture log;
  EXPECT_EQ(cache.Find("../outside", 10, 10), nullptr);
  EXPECT_EQ(cache.Find("/etc/passwd", 10, 10), nullptr);
  EXPECT_EQ(log.Errors(), 2);
}

TEST_F(TextureCacheTest, TheBudgetDropsTheLeastRecentlyUsedOfEarlierFrames) {
  WriteSvg("a", 100, 100, "#FF0000");
  WriteSvg("b", 100, 100, "#00FF00");
  cache.SetBudgetBytes(100 * 100 * 4 + 10);
  auto a = cache.Find("images/a", 100, 100);
  cache.FrameDrawn();
  cache.FrameDrawn();
  auto b = cache.Find("images/b", 100, 100);
  EXPECT_EQ(cache.Count(), 1);
  EXPECT_LE(cache.Bytes(), 100u * 100 * 4 + 10);
  // What a caller still holds stays valid; asking again rasterises it anew.
  EXPECT_EQ(a->Width(), 100);
  EXPECT_NE(cache.Find("images/a", 100, 100), a);
  cache.SetBudgetBytes(TextureCache::kDefaultBudget);
}

// The pictures the frame being drawn and the one before use stay, also over the budget: dropping one
// would rasterise it again at its next use, every frame. Once a frame has not used one, it may go.
TEST_F(TextureCacheTest, APictureStaysWhileTheLastFramesDrawItAndGoesAfterAFrameWithoutIt) {
  WriteSvg("a", 100, 100, "#FF0000");
  WriteSvg("b", 100, 100, "#00FF00");
  WriteSvg("c", 100, 100, "#0000FF");
  cache.SetBudgetBytes(100 * 100 * 4 + 10);
  // Frame 1 draws a and b.
  auto a = cache.Find("images/a", 100, 100);
  auto b = cache.Find("images/b", 100, 100);
  EXPECT_EQ(cache.Count(), 2);
  EXPECT_EQ(cache.Find("images/a", 100, 100), a) << "kept while the frame draws";
  cache.FrameDrawn();
  EXPECT_EQ(cache.Count(), 2) << "both drawn by the frame just ended";
  // Frame 2 draws b and c: a, drawn by frame 1, stays through it.
  EXPECT_EQ(cache.Find("images/b", 100, 100), b);
  auto c = cache.Find("images/c", 100, 100);
  EXPECT_EQ(cache.Count(), 3);
  cache.FrameDrawn();
  EXPECT_EQ(cache.Count(), 2) << "a, not drawn by frame 2, is gone";
  // Frame 3 draws c only.
  EXPECT_EQ(cache.Find("images/c", 100, 100), c);
  cache.FrameDrawn();
  EXPECT_EQ(cache.Count(), 1);
  EXPECT_EQ(cache.Find("images/c", 100, 100), c);
  EXPECT_NE(cache.Find("images/a", 100, 100), a);
  cache.SetBudgetBytes(TextureCache::kDefaultBudget);
}

}  // namespace
}  // namespace engine::test
