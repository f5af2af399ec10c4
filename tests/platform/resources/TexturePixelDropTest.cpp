// A cached picture lets go of its CPU pixels once a renderer has its own copy, and makes them
// again, the same, when another renderer asks for them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/Texture.h"
#include "platform/resources/TextureCache.h"
#include "support/RenderFixture.h"

namespace engine::test {
namespace {

// A software renderer onto its own 64 x 64 surface, cleared to black.
struct Canvas64 {
  Canvas64() : surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32)) {
    backend = SdlRenderBackend::ForSurface(surface);
    backend->Clear({0, 0, 0, 1});
  }
  ~Canvas64() {
    backend.reset();
    SDL_FreeSurface(surface);
  }
  void Draw(const Texture& t) {
    backend->DrawTexture(t, {0, 0, 1, 1}, {0, 0, 64, 64}, {1, 1, 1, 1}, 0, false);
    backend->Present();
  }
  std::vector<std::uint8_t> Pixels() const {
    auto* p = static_cast<const std::uint8_t*>(surface->pixels);
    return {p, p + static_cast<size_t>(surface->pitch) * 64};
  }
  std::uint32_t Rgb(int x, int y) const {
    auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
    return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
  }
  SDL_Surface* surface;
  std::unique_ptr<SdlRenderBackend> backend;
};

struct PictureCase {
  const char* name;
  bool svg;
};
void PrintTo(const PictureCase& c, std::ostream* os) {
  *os << c.name;
}

class TexturePixelDropTest : public RenderFixture, public ::testing::WithParamInterface<PictureCase> {
 protected:
  std::shared_ptr<Texture> Picture() {
    if (GetParam().svg)
      WriteSvg("pic", 64, 64, "#20C040");
    else
      WritePng("pic", 64, 64, 0x20, 0xC0, 0x40);
    return TextureCache::Shared().Find("images/pic", 64, 64);
  }
};

TEST_P(TexturePixelDropTest, DroppedAfterUploadAndDrawnAgainTheSameByAnotherRenderer) {
  auto tex = Picture();
  ASSERT_TRUE(tex);
  Canvas64 first;
  first.Draw(*tex);
  EXPECT_FALSE(tex->HasPixels()) << "the renderer holds its own copy";
  EXPECT_EQ(first.Rgb(32, 32), 0x20C040u);
  EXPECT_EQ(tex->Width(), 64);
  EXPECT_EQ(tex->Height(), 64);

  // A second renderer (a screenshot's) gets the pixels made again, and they draw the same.
  Canvas64 second;
  second.Draw(*tex);
  EXPECT_EQ(second.Pixels(), first.Pixels());
  EXPECT_FALSE(tex->HasPixels()) << "dropped again once the second renderer has them";
  // The first renderer still draws from its own copy.
  first.Draw(*tex);
  EXPECT_EQ(first.Rgb(32, 32), 0x20C040u);
}

TEST_P(TexturePixelDropTest, AskingForThePixelsMakesThemAgainAtTheSameSize) {
  auto tex = Picture();
  ASSERT_TRUE(tex);
  ASSERT_TRUE(tex->DropPixels());
  EXPECT_FALSE(tex->HasPixels());
  SDL_Surface* s = tex->Surface();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 64);
  EXPECT_EQ(s->h, 64);
  EXPECT_EQ(s->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
  EXPECT_TRUE(tex->HasPixels());
}

INSTANTIATE_TEST_SUITE_P(Pictures, TexturePixelDropTest,
                         ::testing::Values(PictureCase{"Svg", true}, PictureCase{"Png", false}),
                         [](const ::testing::TestParamInfo<PictureCase>& i) { return std::string(i.param.name); });

class TexturePixelKeepTest : public RenderFixture {};

// An SVG looked up for a frame that then leaves it out (off screen, faded out) is not rasterised.
TEST_F(TexturePixelKeepTest, AnSvgLookedUpButNeverDrawnHoldsNoPixels) {
  WriteSvg("wide", 120, 40, "#FFFFFF");
  auto tex = TextureCache::Shared().Find("images/wide", 120, 40);
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->Width(), 120);
  EXPECT_EQ(tex->Height(), 40);
  EXPECT_FALSE(tex->HasPixels());
  SDL_Surface* s = tex->Surface();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 120);
  EXPECT_EQ(s->h, 40);
}

// A picture nothing can make again (a decoded download) keeps its pixels after upload.
TEST_F(TexturePixelKeepTest, APictureWithoutAWayToRemakeItKeepsItsPixels) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  auto tex = Texture::FromSurface(s);
  ASSERT_TRUE(tex);
  Canvas64 c;
  c.Draw(*tex);
  EXPECT_TRUE(tex->HasPixels());
  EXPECT_FALSE(tex->DropPixels());
  ASSERT_NE(tex->Surface(), nullptr);
  EXPECT_EQ(c.Rgb(32, 32), 0xFF0000u);
}

// A PNG deleted after it was drawn cannot come back: one error, then the picture draws nothing.
TEST_F(TexturePixelKeepTest, APictureThatCannotBeMadeAgainLogsOnceAndDrawsNothing) {
  WritePng("gone", 16, 16, 0, 0, 255);
  auto tex = TextureCache::Shared().Find("images/gone", 16, 16);
  ASSERT_TRUE(tex);
  {
    Canvas64 c;
    c.Draw(*tex);
  }
  std::filesystem::remove(dir / "images" / "gone.png");
  LogCapture log;
  Canvas64 other;
  other.Draw(*tex);
  other.Draw(*tex);
  EXPECT_EQ(other.Rgb(32, 32), 0x000000u);
  EXPECT_EQ(tex->Surface(), nullptr);
  EXPECT_EQ(log.Errors(), 1);
}

}  // namespace
}  // namespace engine::test
