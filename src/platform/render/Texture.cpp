#include "platform/render/Texture.h"

#include <string>

#include <SDL.h>

#include "platform/log/Log.h"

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

Texture::Texture(SDL_Surface* s, std::uint64_t id) : surface(s), width(s->w), height(s->h), serial(id) {}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
  static std::uint64_t nextSerial = 1;
  SDL_Surface* rgba = AsRgba(surface);
  if (!rgba) return nullptr;
  return std::shared_ptr<Texture>(new Texture(rgba, nextSerial++));
}

Texture::~Texture() {
  SDL_FreeSurface(surface);
}

SDL_Surface* Texture::Surface() const {
  if (surface || !remake || remakeFailed) return surface;
  SDL_Surface* again = AsRgba(remake());
  if (again && (again->w != width || again->h != height)) {
    SDL_FreeSurface(again);
    again = nullptr;
  }
  if (!again) {
    remakeFailed = true;
    Log::Error("Texture: the dropped pixels of a " + std::to_string(width) + "x" + std::to_string(height) +
               " picture could not be made again");
    return nullptr;
  }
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
