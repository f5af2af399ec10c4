#pragma once
// A render backend for tests: it draws nothing and remembers every call, so a
// test can check what a frame would have put on the screen and where.
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/render/Texture.h"

namespace engine::test {

/// Records fills, texture draws and geometry in output pixels.
class RecordingBackend : public RenderBackend {
 public:
  struct Call {
    bool texture;  // false for a fill
    Rect dst;
    Rect uv;
    Color color;
    float rotation;
    bool flipX;
    int textureWidth;
    int textureHeight;
  };
  /// One geometry draw: its vertices (output pixels), indices and texture size (0 for none).
  struct Geometry {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    int textureWidth = 0;
    int textureHeight = 0;
    const Texture* texture = nullptr;  // which picture (compare with a cache's answer, never read)
  };
  RecordingBackend(int w, int h) : size{w, h} {}
  PixelSize OutputSize() const override { return size; }
  void Clear(Color c) override {
    calls.clear();
    geometry.clear();
    clearColor = c;
    ++clears;
  }
  void FillRect(Rect d, Color c) override { calls.push_back({false, d, {}, c, 0, false, 0, 0}); }
  void DrawTexture(const Texture& t, Rect uv, Rect d, Color c, float rot, bool flip) override {
    calls.push_back({true, d, uv, c, rot, flip, t.Width(), t.Height()});
  }
  void DrawGeometry(const Texture* t, const Vertex* v, int vertexCount, const int* idx, int indexCount) override {
    Geometry g;
    g.textureWidth = t ? t->Width() : 0;
    g.textureHeight = t ? t->Height() : 0;
    g.texture = t;
    g.vertices.assign(v, v + vertexCount);
    g.indices.assign(idx, idx + indexCount);
    geometry.push_back(std::move(g));
  }
  void Present() override { ++presents; }

  PixelSize size;
  std::vector<Call> calls;
  std::vector<Geometry> geometry;
  Color clearColor;
  int clears = 0;
  int presents = 0;
};

}  // namespace engine::test
