#pragma once
// What the drawn benchmarks draw through without a window: a backend that takes every call as
// the window's would (the frame is walked, figures posed and their pictures found) and only counts
// them, and a picture source that counts its lookups on the way to another source.
#include <memory>
#include <string>

#include "platform/render/RenderBackend.h"
#include "platform/render/TextureSource.h"

namespace bench {

/// Counts draw calls and vertices at a fixed output size.
class CountingBackend : public engine::RenderBackend {
 public:
  CountingBackend(int w, int h) : size{w, h} {}
  engine::PixelSize OutputSize() const override { return size; }
  void Clear(engine::Color) override {}
  void FillRect(engine::Rect, engine::Color) override { ++calls; }
  void DrawTexture(const engine::Texture&, engine::Rect, engine::Rect, engine::Color, float, bool) override { ++calls; }
  void DrawGeometry(const engine::Texture*, const engine::Vertex* v, int vertexCount, const int*, int) override {
    ++calls;
    vertices += vertexCount;
    // Read what was sent, as a backend copying it out would.
    for (int i = 0; i < vertexCount; ++i) sink += v[i].position.x + v[i].uv.y;
  }
  void Present() override {}

  engine::PixelSize size;
  long long calls = 0;
  long long vertices = 0;
  float sink = 0;
};

/// Passes lookups on to another source (or answers every one with one picture) and counts them.
class CountingSource : public engine::TextureSource {
 public:
  explicit CountingSource(engine::TextureSource* next, std::shared_ptr<engine::Texture> only = nullptr)
      : next(next), only(std::move(only)) {}
  std::shared_ptr<engine::Texture> Find(const std::string& path, int w, int h) override {
    ++finds;
    return next ? next->Find(path, w, h) : only;
  }
  bool NaturalSize(const std::string& path, engine::Vec2& out) override {
    if (next) return next->NaturalSize(path, out);
    out = {1, 1};
    return true;
  }

  engine::TextureSource* next;
  std::shared_ptr<engine::Texture> only;
  long long finds = 0;
};

}  // namespace bench
