#pragma once
// A decoded picture: an RGBA surface on the CPU. Each render backend uploads it
// on first use and keeps its own copy until the texture dies, so the same
// picture serves the window renderer and the headless screenshot renderer.
// A picture that can be made again (a cached SVG or PNG) lets a backend drop the
// CPU pixels once uploaded, so a window does not hold every picture twice; the
// pixels come back, made again, the next time something asks for them.
#include <cstdint>
#include <functional>
#include <memory>

struct SDL_Surface;

namespace engine {

/// An RGBA picture, shared through std::shared_ptr.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  /// Makes the pixels again; nullptr when it cannot.
  using Remake = std::function<SDL_Surface*()>;

  /// Takes ownership of the surface (converted to RGBA32); nullptr for a null or unconvertible surface.
  static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);
  /// A picture of about width x height whose pixels are made by remake when first asked for, so one
  /// looked up but never drawn (off screen, faded out) costs no pixels; nullptr for an empty size.
  static std::shared_ptr<Texture> ToBeMade(int width, int height, Remake remake);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// Width in pixels.
  int Width() const { return width; }
  /// Height in pixels.
  int Height() const { return height; }
  /// The pixels (RGBA32), owned by the texture: made first when they are not held (a picture to be
  /// made takes the size its pixels come out at); nullptr when that fails (the remake logs why).
  SDL_Surface* Surface() const;
  /// A number no other texture of this process has; backends key their uploads by it.
  std::uint64_t Serial() const { return serial; }

  /// How to make the pixels again; without it the pixels are never dropped.
  void SetRemake(Remake remake) { this->remake = std::move(remake); }
  /// Frees the CPU pixels when they can be made again; true when they are gone.
  bool DropPixels() const;
  /// Whether the CPU pixels are held now.
  bool HasPixels() const { return surface != nullptr; }

 private:
  Texture(SDL_Surface* s, int w, int h, std::uint64_t id);
  static std::uint64_t NextSerial();
  // The pixels are a copy of what remake gives, so dropping and remaking them leaves the picture
  // as it was: they change under a const texture.
  mutable SDL_Surface* surface;
  mutable int width;
  mutable int height;
  std::uint64_t serial;
  Remake remake;
  mutable bool remakeFailed = false;  // logged once; the picture then draws nothing
};

}  // namespace engine
