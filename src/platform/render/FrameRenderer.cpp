/*
 * Builds each frame from the node tree and the plugged-in layers, for the live backend as well as
 * for screenshots. Render and EncodeScreenshot each wrap a backend in a RenderContext and hand it
 * to DrawFrame, which clears, draws the world in sorted order and then runs the layers. The layer
 * list and the list of living renderers are shared by the whole process, while the backend and the
 * draw call count belong to one renderer.
 */
#include "platform/render/FrameRenderer.h"

#include <cstdint>
#include <cstdio>

#include <algorithm>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureSource.h"
#include "platform/render/WorldDrawable.h"

namespace engine {

namespace {
struct NamedLayer {
  std::string name;
  int order;
  FrameRenderer::Layer draw;
};

// Built on first call, so a layer can be set during another file's static initialisation.
std::vector<NamedLayer>& Layers() {
  static std::vector<NamedLayer> layers;
  return layers;
}

std::vector<FrameRenderer*>& Renderers() {
  static std::vector<FrameRenderer*> renderers;
  return renderers;
}

// Walks parents before children and children in order, which gives the hierarchy order the later
// stable sort relies on. An inactive node cuts off its whole subtree.
void CollectFrom(const Node* n, std::vector<const SpriteRenderer*>& out) {
  if (!n->ActiveSelf()) return;
  for (auto& c : n->Components())
    if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get()); s && s->Enabled() && !s->IsDestroyed())
      out.push_back(s);
  for (auto& child : n->Children()) CollectFrom(child.get(), out);
}

// A component's world-drawable part, or nullptr. Whether a component draws in the world depends only
// on its type, and a frame asks it of every component in the scene, so the types that never do are
// told apart once and skip the cast.
const WorldDrawable* AsDrawable(const Component* c) {
  static thread_local std::unordered_map<const std::type_info*, bool> drawable;  // by address: no name hashed
  // try_emplace leaves a known type's answer alone, so the deciding cast runs only when the entry
  // is new. Types that do draw are still cast each time, since the pointer differs per component.
  auto [it, added] = drawable.try_emplace(&typeid(*c), false);
  if (added) it->second = dynamic_cast<const WorldDrawable*>(c) != nullptr;
  return it->second ? dynamic_cast<const WorldDrawable*>(c) : nullptr;
}

void CollectDrawablesFrom(const Node* n, std::vector<const WorldDrawable*>& out) {
  if (!n->ActiveSelf()) return;
  for (auto& c : n->Components())
    if (c->Enabled() && !c->IsDestroyed())
      if (const WorldDrawable* d = AsDrawable(c.get())) out.push_back(d);
  for (auto& child : n->Children()) CollectDrawablesFrom(child.get(), out);
}
}  // namespace

FrameRenderer::FrameRenderer(std::unique_ptr<RenderBackend> b) {
  SetBackend(std::move(b));
  Renderers().push_back(this);
}

FrameRenderer::~FrameRenderer() {
  auto& r = Renderers();
  // Removes by value, so renderers may die in any order: with A then B created, destroying B makes
  // A current again, and destroying A leaves B current.
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

FrameRenderer* FrameRenderer::Current() {
  return Renderers().empty() ? nullptr : Renderers().back();
}

void FrameRenderer::SetBackend(std::unique_ptr<RenderBackend> b) {
  // The backend is never left null, which lets Render and Backend() dereference it unchecked.
  backend = b ? std::move(b) : std::make_unique<NullRenderBackend>();
}

void FrameRenderer::SetLayer(const std::string& name, int order, Layer draw) {
  auto& layers = Layers();
  // The old entry goes first, so a replaced layer is appended anew and lands after others of equal
  // order: with A and B both at 0, setting A again draws B, then A.
  layers.erase(std::remove_if(layers.begin(), layers.end(), [&](const NamedLayer& l) { return l.name == name; }),
               layers.end());
  if (!draw) return;
  layers.push_back({name, order, std::move(draw)});
  std::stable_sort(layers.begin(), layers.end(),
                   [](const NamedLayer& a, const NamedLayer& b) { return a.order < b.order; });
}

void FrameRenderer::CollectSprites(std::vector<const SpriteRenderer*>& out) {
  for (auto& root : World::Get().Roots()) CollectFrom(root.get(), out);
  std::stable_sort(out.begin(), out.end(),
                   [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
}

void FrameRenderer::CollectWorldDrawables(std::vector<const WorldDrawable*>& out) {
  for (auto& root : World::Get().Roots()) CollectDrawablesFrom(root.get(), out);
  // Each sort key asked once, not at every comparison.
  static thread_local std::vector<std::pair<int, const WorldDrawable*>> keyed;
  // The buffer keeps its capacity between frames, but its pointers are stale by the next call and
  // must be cleared before use.
  keyed.clear();
  for (const WorldDrawable* d : out) keyed.emplace_back(d->WorldSortingOrder(), d);
  // Comparing only the order keeps hierarchy order among equals: A, B, C with orders 5, 0, 5 come
  // out as B, A, C.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < out.size(); ++i) out[i] = keyed[i].second;
}

void FrameRenderer::DrawFrame(RenderContext& rc) {
  Camera* cam = Camera::Main();
  rc.Backend().Clear(cam ? cam->backgroundColor : Color{0, 0, 0, 1});
  // Without a camera on a node the world pass is skipped, but the layers below still draw over the
  // cleared frame.
  if (cam && cam->GetNode()) {
    Vec3 eye = cam->GetNode()->WorldPosition();
    rc.SetWorldMapping({eye.x, eye.y}, cam->PixelsPerUnit());
    std::vector<const WorldDrawable*> drawables;
    CollectWorldDrawables(drawables);
    for (const WorldDrawable* d : drawables) d->DrawWorld(rc);
  }
  // A copy, so a layer may add or remove layers while it draws.
  std::vector<NamedLayer> layers = Layers();
  for (auto& l : layers) {
    // Reset for each layer, so an alpha left behind by the world pass or an earlier layer does not
    // carry over.
    rc.SetGroupAlpha(1);
    l.draw(rc);
  }
}

void FrameRenderer::Render() {
  PixelSize out = backend->OutputSize();
  // The size is updated before anything is drawn, and even for a backend that draws nothing. An
  // empty output keeps the last size, so Screen never takes a zero from here.
  if (out.width > 0 && out.height > 0 && (out.width != Screen::Width() || out.height != Screen::Height()))
    Screen::SetSize(out.width, out.height);
  // Zeroed before the early return, so a backend that draws nothing reports 0 and not an older
  // frame's count.
  lastDrawCalls = 0;
  if (backend->DrawsNothing()) return;
  RenderContext rc(*backend, TextureSource::Current());
  DrawFrame(rc);
  backend->Present();
  lastDrawCalls = rc.DrawCalls();
  if (TextureSource* pictures = TextureSource::Current()) pictures->FrameDrawn();
}

bool FrameRenderer::EncodeScreenshot(std::string& png) const {
  png.clear();
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, Screen::Width(), Screen::Height(), 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error(std::string("FrameRenderer: no surface for the screenshot: ") + SDL_GetError());
    return false;
  }
  bool ok = false;
  {
    // sw lives in this inner block so that it ends before SDL_FreeSurface releases the pixels it
    // draws into.
    auto sw = SdlRenderBackend::ForSurface(surface);
    if (sw) {
      RenderContext rc(*sw, TextureSource::Current());
      DrawFrame(rc);
      sw->Present();
      // A PNG never needs much more than the raw pixels: a filter byte per row and the stream's framing.
      size_t raw = static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4;
      // The memory stream cannot grow, so the room is set aside up front: 1920 x 1080 has
      // 8,294,400 raw bytes and gets 8,429,176.
      png.assign(raw + raw / 64 + static_cast<size_t>(surface->h) + 4096, '\0');
      // SDL_RWFromMem takes an int size; a larger buffer leaves rw null and fails through the same
      // path as an encoding error.
      SDL_RWops* rw = png.size() <= static_cast<size_t>(INT32_MAX)
                          ? SDL_RWFromMem(png.data(), static_cast<int>(png.size()))
                          : nullptr;
      // The 0 keeps IMG_SavePNG_RW from closing rw, whose position is read next as the length of
      // the PNG.
      ok = rw && IMG_SavePNG_RW(surface, rw, 0) == 0;
      Sint64 written = rw ? SDL_RWtell(rw) : -1;
      if (rw) SDL_RWclose(rw);
      ok = ok && written > 0;
      // Cuts the buffer to the bytes written, or empties it on failure, so callers never see the
      // padding.
      png.resize(ok ? static_cast<size_t>(written) : 0);
      if (!ok) Log::Error(std::string("FrameRenderer: could not encode the screenshot: ") + IMG_GetError());
    }
  }
  SDL_FreeSurface(surface);
  return ok;
}

bool FrameRenderer::SaveScreenshot(const std::string& pngPath) const {
  std::string png;
  if (!EncodeScreenshot(png)) return false;
  // Every byte must reach the file, the close included, before this says it did.
  std::FILE* f = std::fopen(pngPath.c_str(), "wb");
  bool ok = f && std::fwrite(png.data(), 1, png.size(), f) == png.size();
  // fclose stands before ok in the condition so the file is closed even after a short write. It
  // also flushes buffered bytes, so a full disk may show up only here.
  ok = f && std::fclose(f) == 0 && ok;
  if (!ok) Log::Error("FrameRenderer: could not write screenshot '" + pngPath + "'");
  return ok;
}

}  // namespace engine
