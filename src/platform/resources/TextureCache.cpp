#include "platform/resources/TextureCache.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/Resources.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/resources/SvgSize.h"

namespace engine {

namespace {
// PNGs are decoded at their own size only; they live under one fixed step.
constexpr int kPngStep = 1 << 20;

bool IsFile(const std::string& f) {
  std::error_code ec;
  return !f.empty() && std::filesystem::is_regular_file(f, ec);
}

bool EndsWith(const std::string& s, const char* tail) {
  std::string t(tail);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

SDL_Surface* RasteriseSvg(const std::string& text, int width) {
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  // Only the width is given, so the picture keeps its proportions.
  SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, width, 0) : nullptr;
  if (rw) SDL_RWclose(rw);
  return s;
}
}  // namespace

TextureCache& TextureCache::Shared() {
  static TextureCache cache;
  return cache;
}

int TextureCache::ScaleStep(float scale) {
  if (!(scale > 0)) return 0;
  // Scale 1.5 gives about 1.17 and rounds up to step 2, which is scale 2. The small subtraction
  // keeps rounding noise from pushing an exact power, such as 2, to the next step.
  return static_cast<int>(std::ceil(2 * std::log2(scale) - 1e-4f));
}

float TextureCache::StepScale(int step) {
  return std::pow(2.0f, static_cast<float>(step) * 0.5f);
}

TextureCache::Source& TextureCache::Resolve(const std::string& path) {
  auto it = sources.find(path);
  if (it != sources.end()) return it->second;
  Source& src = sources[path];
  std::string svg = Resources::FileFor(path, ".svg");
  std::string png = Resources::FileFor(path, ".png");
  if (IsFile(svg) && EndsWith(svg, ".svg")) {
    std::ifstream in(svg, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    src.svgText = std::make_shared<const std::string>(ss.str());
    src.file = svg;
    src.svg = true;
    if (auto size = SvgSize::Parse(*src.svgText)) {
      src.natural = *size;
    } else {
      // No size in the header: let the rasteriser tell, at the document's own size.
      SDL_RWops* rw = SDL_RWFromConstMem(src.svgText->data(), static_cast<int>(src.svgText->size()));
      SDL_Surface* s = rw ? IMG_LoadSVG_RW(rw) : nullptr;
      if (rw) SDL_RWclose(rw);
      if (!s) {
        Log::Error("TextureCache: cannot read the SVG '" + svg + "' for '" + path + "': " + IMG_GetError());
        src.missing = true;
        return src;
      }
      src.natural = {static_cast<float>(s->w), static_cast<float>(s->h)};
      SDL_FreeSurface(s);
    }
  } else if (IsFile(png)) {
    src.file = png;
    SDL_Surface* s = IMG_Load(png.c_str());
    if (s) {
      src.natural = {static_cast<float>(s->w), static_cast<float>(s->h)};
      auto tex = Texture::FromSurface(s);
      if (tex)
        tex->SetRemake([png, path] {
          SDL_Surface* again = IMG_Load(png.c_str());
          if (!again)
            Log::Error("TextureCache: cannot decode '" + png + "' again for '" + path + "': " + IMG_GetError());
          return again;
        });
      Store(path, kPngStep, std::move(tex));
    } else {
      Log::Error("TextureCache: cannot decode '" + png + "' for '" + path + "': " + IMG_GetError());
      src.missing = true;
    }
  } else {
    Log::Error("TextureCache: missing picture '" + path + "' (no " + Resources::Root() + "/" + path + ".svg or .png)");
    src.missing = true;
  }
  return src;
}

TextureCache::Entry* TextureCache::Lookup(const std::string& path, int step) {
  auto it = entries.find({path, step});
  return it == entries.end() ? nullptr : &it->second;
}

std::shared_ptr<Texture> TextureCache::Store(const std::string& path, int step, std::shared_ptr<Texture> tex) {
  if (!tex) return nullptr;
  Entry& e = entries[{path, step}];
  bytes -= e.bytes;
  e.texture = tex;
  e.bytes = static_cast<std::size_t>(tex->Width()) * static_cast<std::size_t>(tex->Height()) * 4;
  e.lastUse = ++useClock;
  e.lastFrame = frame;
  bytes += e.bytes;
  Evict(&e);
  return tex;
}

void TextureCache::Evict(const Entry* keep) {
  while (bytes > budget && entries.size() > 1) {
    // The least recently used of those neither the frame being drawn nor the one before has used:
    // dropping one that is still drawn would rasterise it again at its next use, every frame.
    auto oldest = entries.end();
    for (auto it = entries.begin(); it != entries.end(); ++it)
      if (&it->second != keep && it->second.lastFrame + 1 < frame &&
          (oldest == entries.end() || it->second.lastUse < oldest->second.lastUse))
        oldest = it;
    if (oldest == entries.end()) return;
    bytes -= oldest->second.bytes;
    freedSinceTrim += oldest->second.bytes;
    entries.erase(oldest);
  }
}

std::shared_ptr<Texture> TextureCache::Rasterise(const std::string& path, Source& src, int step) {
  float scale = StepScale(step);
  int width = std::clamp(static_cast<int>(std::ceil(src.natural.x * scale)), 1, kMaxSide);
  int height =
      std::clamp(static_cast<int>(std::ceil(src.natural.y * static_cast<float>(width) / src.natural.x)), 1, kMaxSide);
  // The pixels are made when a renderer first asks for them, not here: a picture looked up for a
  // frame that then leaves it out (off screen, faded out) would hold them for nothing. The height is
  // the rasteriser's to round; the texture takes it from the pixels.
  auto tex = Texture::ToBeMade(width, height, [text = src.svgText, file = src.file, path, width] {
    SDL_Surface* s = RasteriseSvg(*text, width);
    if (!s) Log::Error("TextureCache: cannot rasterise '" + file + "' for '" + path + "': " + IMG_GetError());
    return s;
  });
  return Store(path, step, std::move(tex));
}

std::shared_ptr<Texture> TextureCache::Find(const std::string& path, int pxWidth, int pxHeight) {
  Source& src = Resolve(path);
  if (src.missing) return nullptr;
  if (!src.svg) {
    Entry* e = Lookup(path, kPngStep);
    if (!e) {
      // Evicted since it was decoded: decode again.
      sources.erase(path);
      Source& again = Resolve(path);
      e = again.missing ? nullptr : Lookup(path, kPngStep);
      if (!e) return nullptr;
    }
    e->lastUse = ++useClock;
    e->lastFrame = frame;
    return e->texture;
  }
  float scale = 1;
  if (pxWidth > 0 || pxHeight > 0)
    scale = std::max(static_cast<float>(pxWidth) / src.natural.x, static_cast<float>(pxHeight) / src.natural.y);
  float maxScale = static_cast<float>(kMaxSide) / std::max(src.natural.x, src.natural.y);
  int cap = static_cast<int>(std::floor(2 * std::log2(maxScale)));
  int step = std::min(ScaleStep(scale), cap);
  // A rasterisation up to two steps larger is sharp enough when drawn smaller.
  for (int s = step; s <= step + 2; ++s) {
    if (Entry* e = Lookup(path, s)) {
      e->lastUse = ++useClock;
      e->lastFrame = frame;
      return e->texture;
    }
  }
  return Rasterise(path, src, step);
}

void TextureCache::FrameDrawn() {
  // What the frame just drawn used stays; what it did not use goes, down to the budget.
  ++frame;
  Evict(nullptr);
#if defined(__GLIBC__)
  // Pictures are large blocks: once enough of them have gone, the freed pages go back to the
  // system, or resident memory would stay at its highest however little the cache holds.
  if (freedSinceTrim >= kTrimEvery) {
    malloc_trim(0);
    freedSinceTrim = 0;
  }
#endif
}

bool TextureCache::NaturalSize(const std::string& path, Vec2& out) {
  Source& src = Resolve(path);
  if (src.missing) return false;
  out = src.natural;
  return true;
}

void TextureCache::Clear() {
  entries.clear();
  sources.clear();
  bytes = 0;
}

}  // namespace engine
