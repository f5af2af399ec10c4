/*
 * Draws a frame through an SDL renderer, converting the engine's colours, lower-left texture
 * coordinates and counter-clockwise angles to SDL's forms. Draws that use a picture go through
 * Find, which uploads it on first use and keeps SDL's copy under the texture's serial. Clear opens
 * the frame and also drops the copies of textures that have died; Present closes it.
 */
#include "platform/render/SdlRenderBackend.h"

#include <algorithm>
#include <string>

#include <SDL.h>

#include "platform/log/Log.h"
#include "platform/render/Texture.h"

namespace engine {

namespace {
// Clamping first makes values outside 0..1 saturate instead of wrapping. Adding 0.5 rounds to the
// nearest step: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut to 255.
Uint8 Channel(float v) {
  return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* r, bool own) : renderer(r), owns(own) {
  // This mode governs rectangle fills, which would otherwise overwrite the output whatever their
  // alpha. Textures carry their own mode, set in Find.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderBackend::~SdlRenderBackend() {
  // Uploads go before the renderer, because destroying a renderer frees its textures and would
  // leave these pointers dangling. They are released even when the renderer itself belongs to
  // someone else.
  for (auto& [serial, up] : uploads) SDL_DestroyTexture(up.texture);
  if (owns) SDL_DestroyRenderer(renderer);
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::ForWindow(SDL_Window* window) {
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Only when both attempts fail does the caller get nullptr.
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    Log::Error(std::string("SdlRenderBackend: no renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  return std::make_unique<SdlRenderBackend>(r, true);
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::ForSurface(SDL_Surface* surface) {
  // A null surface takes the same logged failure path as a renderer that cannot be made.
  SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!r) {
    Log::Error(std::string("SdlRenderBackend: no software renderer for the surface: ") + SDL_GetError());
    return nullptr;
  }
  return std::make_unique<SdlRenderBackend>(r, true);
}

PixelSize SdlRenderBackend::OutputSize() const {
  PixelSize s;
  SDL_GetRendererOutputSize(renderer, &s.width, &s.height);
  return s;
}

void SdlRenderBackend::Purge() {
  for (auto it = uploads.begin(); it != uploads.end();) {
    // The weak pointer shows that the Texture is gone without having kept it alive. Since erase
    // returns the next entry, the iterator is advanced by hand only when an entry stays.
    if (it->second.source.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = uploads.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderBackend::Clear(Color c) {
  Purge();
  SDL_SetRenderDrawColor(renderer, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
  SDL_RenderClear(renderer);
}

void SdlRenderBackend::FillRect(Rect d, Color c) {
  SDL_SetRenderDrawColor(renderer, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
  SDL_FRect r{d.x, d.y, d.w, d.h};
  SDL_RenderFillRectF(renderer, &r);
}

SDL_Texture* SdlRenderBackend::Find(const Texture& texture) {
  // Serials are not reused within the process, whereas a new Texture could get a dead one's
  // address and be given its picture.
  auto it = uploads.find(texture.Serial());
  if (it != uploads.end()) return it->second.texture;
  SDL_Surface* pixels = texture.Surface();
  if (!pixels) return nullptr;  // they could not be made again, and the texture has said so
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, pixels);
  if (!t) {
    Log::Error(std::string("SdlRenderBackend: texture upload failed: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  // The weak pointer needs a Texture held by a shared_ptr; an empty one counts as expired and the
  // next Purge would drop the upload.
  uploads[texture.Serial()] = {t, texture.weak_from_this()};
  // The renderer holds its own copy now; the CPU pixels come back if another backend asks.
  texture.DropPixels();
  return t;
}

void SdlRenderBackend::DrawTexture(const Texture& texture, Rect uv, Rect d, Color tint, float rotationDeg, bool flipX) {
  SDL_Texture* t = Find(texture);
  if (!t) return;
  // The size is read after Find, since making the pixels can change it. For a height of 100, uv.y
  // 0 and uv.h 0.25 (the lowest quarter) give a source top of 75 and a height of 25.
  float tw = static_cast<float>(texture.Width());
  float th = static_cast<float>(texture.Height());
  // UVs have a lower-left origin; SDL's source rectangle a top-left one.
  SDL_Rect src{static_cast<int>(uv.x * tw + 0.5f), static_cast<int>((1 - uv.y - uv.h) * th + 0.5f),
               static_cast<int>(uv.w * tw + 0.5f), static_cast<int>(uv.h * th + 0.5f)};
  // A part less than half a pixel wide or high rounds to zero and draws nothing.
  if (src.w <= 0 || src.h <= 0) return;
  // Modulation stays on the SDL texture between draws, so it is set each time or the last tint
  // would carry over.
  SDL_SetTextureColorMod(t, Channel(tint.r), Channel(tint.g), Channel(tint.b));
  SDL_SetTextureAlphaMod(t, Channel(tint.a));
  SDL_FRect dst{d.x, d.y, d.w, d.h};
  // SDL turns clockwise on a y-down screen; our angles turn counter-clockwise.
  SDL_RenderCopyExF(renderer, t, &src, &dst, -rotationDeg, nullptr, flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlRenderBackend::DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                    int indexCount) {
  if (!vertices || vertexCount <= 0 || !indices || indexCount <= 0 || indexCount % 3 != 0) return;
  // Indices are checked before Find, so a refused call uploads nothing.
  for (int i = 0; i < indexCount; ++i)
    if (indices[i] < 0 || indices[i] >= vertexCount) {
      Log::Error("SdlRenderBackend::DrawGeometry: index " + std::to_string(indices[i]) + " outside " +
                 std::to_string(vertexCount) + " vertices; nothing drawn");
      return;
    }
  SDL_Texture* t = nullptr;
  // Without a texture t stays null and SDL draws flat colours. A texture that cannot be uploaded
  // draws nothing, rather than flat shapes in its place.
  if (texture) {
    t = Find(*texture);
    if (!t) return;
    // The vertex colours tint; the texture's own modulation stays neutral.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  }
  // The buffer keeps its capacity between draws, so it allocates only when a draw has more
  // vertices than those before.
  geometryScratch.resize(sizeof(SDL_Vertex) * static_cast<size_t>(vertexCount));
  auto* out = reinterpret_cast<SDL_Vertex*>(geometryScratch.data());
  for (int i = 0; i < vertexCount; ++i) {
    const Vertex& v = vertices[i];
    // Our texture coordinates have a lower-left origin; SDL's a top-left one.
    out[i] = {{v.position.x, v.position.y},
              {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)},
              {v.uv.x, 1 - v.uv.y}};
  }
  if (SDL_RenderGeometry(renderer, t, out, vertexCount, indices, indexCount) != 0)
    Log::Error(std::string("SdlRenderBackend::DrawGeometry: ") + SDL_GetError());
}

void SdlRenderBackend::Present() {
  // For a window renderer created with vsync, this call can wait for the display.
  SDL_RenderPresent(renderer);
}

}  // namespace engine
