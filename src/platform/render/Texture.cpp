#include "platform/render/Texture.h"

#include <SDL.h>

namespace engine {

namespace {
// The surface as RGBA32, the one it was given freed; nullptr when it cannot be converted.
SDL_Surface* AsRgba(SDL_Surface* surface) {
  if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  return rgba;
}
}  // namespace

Texture::Texture(SDL_Surface* s, int w, int h, std::uint64_t id) : surface(s), width(w), height(h), serial(id) {}

std::uint64_t Texture::NextSerial() {
  static std::uint64_t next = 1;
  return next++;
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
  SDL_Surface* rgba = AsRgba(surface);
  if (!rgba) return nullptr;
  return std::shared_ptr<Texture>(new Texture(rgba, rgba->w, rgba->h, NextSerial()));
}

std::shared_ptr<Texture> Texture::ToBeMade(int width, int height, Remake remake) {
  if (width <= 0 || height <= 0 || !remake) return nullptr;
  std::shared_ptr<Texture> t(new Texture(nullptr, width, height, NextSerial()));
  t->remake = std::move(remake);
  return t;
}

Texture::~Texture() {
  SDL_FreeSurface(surface);
}

SDL_Surface* Texture::Surface() const {
  if (surface || !remake || remakeFailed) return surface;
  SDL_Surface* again = AsRgba(remake());
  if (!again) {
    remakeFailed = true;
    return nullptr;
  }
  // A picture to be made knew its size only to the rasteriser's rounding; the pixels tell.
  width = again->w;
  height = again->h;
  surface = again;
  return surface;
}

bool Texture::DropPixels() const {
  if (!remake) return false;
  SDL_FreeSurface(surface);
  surface = nullptr;
  return true;
}

}  // namespace engine
