#pragma once
// A decoded picture kept on the CPU as an RGBA surface. Each render backend
// uploads it on first use and keeps its own copy until the texture dies, so the
// same picture serves the window renderer and the headless screenshot renderer.
#include <cstdint>
#include <memory>

struct SDL_Surface;

namespace engine {

/// An RGBA picture, shared through std::shared_ptr.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  /// Takes ownership of the surface (converted to RGBA32); nullptr for a null or unconvertible surface.
  static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// Width in pixels.
  int Width() const;
  /// Height in pixels.
  int Height() const;
  /// The pixels (RGBA32); owned by the texture.
  SDL_Surface* Surface() const { return surface; }
  /// A number no other texture of this process has; backends key their uploads by it.
  std::uint64_t Serial() const { return serial; }

 private:
  Texture(SDL_Surface* s, std::uint64_t id) : surface(s), serial(id) {}
  SDL_Surface* surface;
  std::uint64_t serial;
};

}  // namespace engine
