/*
 * Gives each test a clean world and its own picture folder, and offers helpers to write
 * flat-coloured pictures and read saved ones back. SetUp() swaps the global resource root for a
 * temporary folder, and TearDown() restores the old root and deletes the folder. The world, the
 * resource root and the texture cache are shared by the whole process, so both steps reset them.
 */
#pragma once
// A fresh world at 540 x 960 with every drawing component registered, and a
// folder of small test pictures as the resource root.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Node.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Screen.h"
#include "platform/resources/TextureCache.h"
#include "platform/ui/DrawingUiComponents.h"

namespace engine::test {

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    Screen::SetSize(540, 960);
    RegisterRenderComponents();
    RegisterDrawingUiComponents();
    oldRoot = Resources::Root();
    // Process id and test name together keep test processes running in parallel out of each
    // other's folders.
    dir = std::filesystem::temp_directory_path() / ("render_test_" + std::to_string(::getpid()) + "_" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir / "images");
    Resources::SetRoot(dir.string());
    // Tests may reuse a picture name with other contents, so textures cached earlier must not be
    // found.
    TextureCache::Shared().Clear();
  }
  void TearDown() override {
    World::Get().Reset();
    TextureCache::Shared().Clear();
    Resources::SetRoot(oldRoot);
    std::error_code ec;
    // The error_code overload keeps a failed clean-up from throwing out of TearDown().
    std::filesystem::remove_all(dir, ec);
  }
  /// Writes an SVG of one flat rectangle under images/.
  void WriteSvg(const std::string& name, int w, int h, const char* fill) {
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // method returns.
    std::ofstream(dir / "images" / (name + ".svg"))
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\" viewBox=\"0 0 " << w
        << " " << h << "\"><rect width=\"" << w << "\" height=\"" << h << "\" fill=\"" << fill << "\"/></svg>";
  }
  /// Writes a PNG of one flat colour under images/.
  void WritePng(const std::string& name, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    IMG_SavePNG(s, (dir / "images" / (name + ".png")).c_str());
    SDL_FreeSurface(s);
  }

  std::filesystem::path dir;
  std::string oldRoot;
};

/// Reads pixels of a PNG back.
class PngPixels {
 public:
  explicit PngPixels(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (raw) {
      // Converting to one fixed format lets Rgb() read the bytes in R, G, B, A order whatever the
      // PNG held.
      surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~PngPixels() { SDL_FreeSurface(surface); }
  // The object owns its surface; a copy would free it twice.
  PngPixels(const PngPixels&) = delete;
  PngPixels& operator=(const PngPixels&) = delete;
  bool Loaded() const { return surface != nullptr; }
  // Width(), Height() and Rgb() need a loaded picture, so check Loaded() first.
  int Width() const { return surface->w; }
  int Height() const { return surface->h; }
  /// The colour at (x, y) as 0xRRGGBB.
  unsigned Rgb(int x, int y) const {
    // Rows are pitch bytes apart, which can be more than width * 4. The caller keeps x and y
    // inside the picture.
    const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    return (unsigned(p[0]) << 16) | (unsigned(p[1]) << 8) | p[2];
  }

 private:
  SDL_Surface* surface = nullptr;
};

}  // namespace engine::test
