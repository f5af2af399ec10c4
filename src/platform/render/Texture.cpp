/*
 * Wraps an SDL surface as a shared RGBA32 picture and gives each one made the next serial.
 */
#include "platform/render/Texture.h"

#include <SDL.h>

namespace engine {

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
  static std::uint64_t nextSerial = 1;
  if (!surface) return nullptr;
  SDL_Surface* rgba = surface;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // The original is freed even when conversion fails, so the caller must not touch it after the
    // call.
    SDL_FreeSurface(surface);
    if (!rgba) return nullptr;
  }
  return std::shared_ptr<Texture>(new Texture(rgba, nextSerial++));
}

Texture::~Texture() {
  SDL_FreeSurface(surface);
}

int Texture::Width() const {
  return surface->w;
}

int Texture::Height() const {
  return surface->h;
}

}  // namespace engine
