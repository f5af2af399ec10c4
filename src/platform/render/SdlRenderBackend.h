#pragma once
// Drawing through an SDL renderer: a window's renderer, or SDL's software
// renderer on a surface (headless screenshots; needs no display and no
// SDL_INIT_VIDEO). Textures are uploaded on first use and dropped once the
// Texture they came from is gone.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

/// A backend over an SDL_Renderer.
class SdlRenderBackend : public RenderBackend {
 public:
  /// Wraps a renderer; with owns the renderer is destroyed with the backend.
  SdlRenderBackend(SDL_Renderer* renderer, bool owns);
  ~SdlRenderBackend() override;
  SdlRenderBackend(const SdlRenderBackend&) = delete;
  SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

  /// A backend drawing into a window (accelerated when possible); nullptr, logged, on failure.
  static std::unique_ptr<SdlRenderBackend> ForWindow(SDL_Window* window);
  /// A software backend drawing into a surface the caller keeps; nullptr, logged, on failure.
  static std::unique_ptr<SdlRenderBackend> ForSurface(SDL_Surface* surface);

  /// The renderer's output size.
  PixelSize OutputSize() const override;
  /// Fills the output and forgets uploads of textures that have died.
  void Clear(Color color) override;
  /// Fills a rectangle with blending.
  void FillRect(Rect dstPx, Color color) override;
  /// Draws part of a texture, tinted and rotated.
  void DrawTexture(const Texture& texture, Rect srcUv, Rect dstPx, Color tint, float rotationDeg, bool flipX) override;
  /// Draws textured triangles through SDL_RenderGeometry.
  void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                    int indexCount) override;
  /// Shows the frame.
  void Present() override;
  /// The wrapped renderer.
  SDL_Renderer* Renderer() const { return renderer; }
  /// Number of textures currently uploaded (tests, dump).
  int UploadedTextures() const { return static_cast<int>(uploads.size()); }

 private:
  struct Upload {
    SDL_Texture* texture;
    std::weak_ptr<const Texture> source;
  };
  SDL_Texture* Find(const Texture& texture);
  void Purge();

  SDL_Renderer* renderer;
  bool owns;
  std::vector<unsigned char> geometryScratch;  // SDL vertices of the last geometry draw, reused
  std::unordered_map<std::uint64_t, Upload> uploads;
};

}  // namespace engine
