/*
 * Checks how a picture's address becomes a file in the cache folder, and that pixels survive a
 * trip through PNG while other bytes give no texture.
 */
#include "people/ThumbnailLoader.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include "platform/render/Texture.h"

namespace {

TEST(ThumbnailLoaderTest, CacheFileIsTheUrlsLastPartInsideTheFolder) {
  // A backslash separates parts just as a slash does, and only the last part is kept. If that part
  // is missing or just dots, or no folder is given, the result is empty.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"/c", "http://h/a/b.png", "/c/b.png"},
      {"/c", "https://h/a/b.png?v=2", "/c/b.png?v=2"},
      {"/c", "http://h/x/..\\..\\evil.png", "/c/evil.png"},
      {"/c", "http://h/../../etc/passwd", "/c/passwd"},
      {"/c", "http://h/..", ""},
      {"/c", "http://h/.", ""},
      {"/c", "http://h/", ""},
      {"", "http://h/a.png", ""},
  };
  for (const auto& [folder, url, file] : cases) EXPECT_EQ(ThumbnailLoader::CacheFile(folder, url), file) << url;
}

TEST(ThumbnailLoaderTest, PngRoundTripKeepsThePixels) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(s);
  auto* px = static_cast<Uint32*>(s->pixels);
  // Red runs from 0 to 11 * 20 = 220, so each pixel differs and a swapped or shifted one shows.
  for (int i = 0; i < 12; ++i) px[i] = SDL_MapRGBA(s->format, static_cast<Uint8>(i * 20), 7, 200, 255);
  auto texture = engine::Texture::FromSurface(s);
  std::string png = ThumbnailLoader::EncodePng(*texture);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  auto back = ThumbnailLoader::Decode(png);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->Width(), 4);
  ASSERT_EQ(back->Height(), 3);
  SDL_Surface* b = back->Surface();
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      Uint8 r, g, bl, a;
      // Rows are stepped by pitch in bytes, since a surface may pad them. Pixel x = 1, y = 2 must
      // have red (2 * 4 + 1) * 20 = 180.
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(b->pixels) + y * b->pitch);
      SDL_GetRGBA(row[x], b->format, &r, &g, &bl, &a);
      EXPECT_EQ(r, (y * 4 + x) * 20);
      EXPECT_EQ(bl, 200);
    }
}

TEST(ThumbnailLoaderTest, BytesThatAreNoPictureDecodeToNothing) {
  EXPECT_FALSE(ThumbnailLoader::Decode(""));
  EXPECT_FALSE(ThumbnailLoader::Decode("hello, not a picture"));
}

}  // namespace
