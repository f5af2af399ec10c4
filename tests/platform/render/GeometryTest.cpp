// Textured triangles: the software renderer puts them on the right pixels with
// the texture the right way up, and the render context maps world vertices to
// output pixels, fades them with the group alpha and skips what is off screen.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/Texture.h"
#include "support/RecordingBackend.h"

namespace engine::test {
namespace {

constexpr int kSize = 64;

class GeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    backend = SdlRenderBackend::ForSurface(surface);
    ASSERT_NE(backend, nullptr);
    backend->Clear({0, 0, 0, 1});
  }
  void TearDown() override {
    backend.reset();
    SDL_FreeSurface(surface);
  }
  unsigned Rgb(int x, int y) const {
    const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    return (unsigned(p[0]) << 16) | (unsigned(p[1]) << 8) | p[2];
  }
  // A picture red in its top half and blue in its bottom half.
  static std::shared_ptr<Texture> Halves() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect top{0, 0, 8, 4}, bottom{0, 4, 8, 4};
    SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &bottom, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    return Texture::FromSurface(s);
  }
  // A quad over the whole output, uv with the lower-left origin.
  static std::vector<Vertex> Quad(Color c) {
    float s = kSize;
    return {{{0, 0}, c, {0, 1}}, {{s, 0}, c, {1, 1}}, {{s, s}, c, {1, 0}}, {{0, s}, c, {0, 0}}};
  }
  const std::vector<int> quadIndices{0, 1, 2, 0, 2, 3};

  SDL_Surface* surface = nullptr;
  std::unique_ptr<SdlRenderBackend> backend;
};

TEST_F(GeometryTest, AFlatTriangleFillsItsPixelsOnly) {
  float s = kSize;
  std::vector<Vertex> v{{{0, 0}, {1, 0, 0, 1}, {}}, {{s, 0}, {1, 0, 0, 1}, {}}, {{0, s}, {1, 0, 0, 1}, {}}};
  std::vector<int> idx{0, 1, 2};
  backend->DrawGeometry(nullptr, v.data(), 3, idx.data(), 3);
  EXPECT_EQ(Rgb(5, 5), 0xFF0000u);    // inside, near the right angle
  EXPECT_EQ(Rgb(58, 58), 0x000000u);  // beyond the long edge
}

TEST_F(GeometryTest, TexturedQuadShowsThePictureUprightAndTinted) {
  auto tex = Halves();
  backend->DrawGeometry(tex.get(), Quad({1, 1, 1, 1}).data(), 4, quadIndices.data(), 6);
  EXPECT_EQ(Rgb(32, 8), 0xFF0000u);   // the picture's top at the top
  EXPECT_EQ(Rgb(32, 56), 0x0000FFu);  // and its bottom at the bottom
  backend->Clear({0, 0, 0, 1});
  backend->DrawGeometry(tex.get(), Quad({0, 1, 1, 1}).data(), 4, quadIndices.data(), 6);
  EXPECT_EQ(Rgb(32, 8), 0x000000u);   // red times cyan
  EXPECT_EQ(Rgb(32, 56), 0x0000FFu);  // blue times cyan
}

TEST_F(GeometryTest, BadIndicesDrawNothing) {
  auto quad = Quad({1, 1, 1, 1});
  struct Case {
    const char* name;
    std::vector<int> indices;
    bool logs;
  };
  for (const Case& c : {Case{"index past the end", {0, 1, 4}, true}, Case{"negative index", {0, -1, 2}, true},
                        Case{"not whole triangles", {0, 1, 2, 3}, false}}) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    backend->DrawGeometry(nullptr, quad.data(), 4, c.indices.data(), static_cast<int>(c.indices.size()));
    EXPECT_EQ(Rgb(10, 10), 0x000000u);
    EXPECT_EQ(log.Errors(), c.logs ? 1 : 0);
  }
}

TEST(GeometryContextTest, WorldVerticesMapToPixelsAndFade) {
  RecordingBackend rec(200, 100);
  RenderContext rc(rec, nullptr);
  rc.SetWorldMapping({0, 0}, 10);
  rc.SetGroupAlpha(0.5f);
  std::vector<Vertex> v{{{0, 0}, {1, 1, 1, 1}, {0, 0}}, {{2, 0}, {1, 1, 1, 1}, {1, 0}}, {{0, 3}, {1, 1, 1, 1}, {0, 1}}};
  rc.DrawGeometryWorld(nullptr, v, {0, 1, 2});
  ASSERT_EQ(rec.geometry.size(), 1u);
  const auto& g = rec.geometry[0];
  EXPECT_EQ(g.vertices[0].position, (Vec2{100, 50}));  // the world origin at the centre
  EXPECT_EQ(g.vertices[1].position, (Vec2{120, 50}));
  EXPECT_EQ(g.vertices[2].position, (Vec2{100, 20}));  // y up in the world, down on screen
  EXPECT_FLOAT_EQ(g.vertices[0].color.a, 0.5f);
  EXPECT_EQ(g.vertices[2].uv, (Vec2{0, 1}));
  EXPECT_EQ(g.indices, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(rc.DrawCalls(), 1);
}

TEST(GeometryContextTest, OffScreenOrInvisibleGeometryIsSkipped) {
  RecordingBackend rec(200, 100);
  RenderContext rc(rec, nullptr);
  rc.SetWorldMapping({0, 0}, 10);
  std::vector<Vertex> far{{{50, 0}, {1, 1, 1, 1}, {}}, {{60, 0}, {1, 1, 1, 1}, {}}, {{50, 5}, {1, 1, 1, 1}, {}}};
  rc.DrawGeometryWorld(nullptr, far, {0, 1, 2});
  std::vector<Vertex> clear{{{0, 0}, Color::Clear(), {}}, {{1, 0}, Color::Clear(), {}}, {{0, 1}, Color::Clear(), {}}};
  rc.DrawGeometryWorld(nullptr, clear, {0, 1, 2});
  EXPECT_TRUE(rec.geometry.empty());
  EXPECT_EQ(rc.DrawCalls(), 0);
}

TEST(GeometryContextTest, TheNullBackendTakesGeometryAndDrawsNothing) {
  Screen::SetSize(200, 100);
  NullRenderBackend null;
  EXPECT_TRUE(null.DrawsNothing());
  RenderContext rc(null, nullptr);
  rc.SetWorldMapping({0, 0}, 10);
  std::vector<Vertex> v{{{0, 0}, {1, 1, 1, 1}, {}}, {{1, 0}, {1, 1, 1, 1}, {}}, {{0, 1}, {1, 1, 1, 1}, {}}};
  rc.DrawGeometryWorld(nullptr, v, {0, 1, 2});
  EXPECT_EQ(rc.DrawCalls(), 1);  // counted as sent; the backend drops it
}

}  // namespace
}  // namespace engine::test
