// The shade with a hole: which points its triangles cover (never one twice, so
// a translucent shade has one even darkness), and the hole following its node.
#include "platform/ui/ApertureImage.h"

#include <gtest/gtest.h>

#include "platform/render/RenderContext.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/UiTestScene.h"
#include "support/RecordingBackend.h"

namespace engine {
namespace {

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  auto cross = [](Vec2 o, Vec2 u, Vec2 v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
  float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
  bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
  // Degenerate triangles cover nothing.
  if (std::abs(cross(a, b, c)) < 1e-6f) return false;
  return !(neg && pos);
}

int Covered(const std::vector<Vec2>& tris, Vec2 p) {
  int n = 0;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) n += InTriangle(p, tris[i], tris[i + 1], tris[i + 2]) ? 1 : 0;
  return n;
}

// Where a point lies against the ellipse inside hole: <1 inside, >1 outside.
float EllipseValue(Rect hole, Vec2 p) {
  float a = hole.w / 2, b = hole.h / 2;
  float dx = (p.x - (hole.x + a)) / a, dy = (p.y - (hole.y + b)) / b;
  return dx * dx + dy * dy;
}

TEST(ApertureImageCover, EveryPointOutsideTheHoleOnceAndNoneInside) {
  const Rect outer{0, 0, 1000, 2000};
  struct Case {
    const char* name;
    Rect hole;
  };
  for (Case c : {Case{"round, in the middle", {400, 900, 200, 200}},
                 {"wide ellipse", {100, 300, 700, 150}},
                 {"across the left edge", {-100, 1000, 300, 300}},
                 {"across the top-right corner", {900, 1900, 300, 300}},
                 {"larger than the layer", {-500, -500, 2000, 3000}}}) {
    // Sample points off every slice edge and diagonal (edges count for both triangles that share them).
    std::vector<Vec2> tris = ApertureImage::Cover(outer, c.hole, 48);
    ASSERT_EQ(tris.size() % 3, 0u) << c.name;
    for (float x = 5.3f; x < outer.w; x += 37)
      for (float y = 5.7f; y < outer.h; y += 41) {
        float e = EllipseValue(c.hole, {x, y});
        if (e < 0.97f)
          EXPECT_EQ(Covered(tris, {x, y}), 0) << c.name << " at " << x << "," << y;
        else if (e > 1.03f)
          EXPECT_EQ(Covered(tris, {x, y}), 1) << c.name << " at " << x << "," << y;
      }
  }
}

TEST(ApertureImageCover, NoHoleOrAHoleOutsideFillsTheWholeRect) {
  const Rect outer{10, 20, 300, 400};
  for (Rect hole : {Rect{}, Rect{400, 20, 50, 50}, Rect{10, 500, 50, 50}}) {
    std::vector<Vec2> tris = ApertureImage::Cover(outer, hole, 32);
    EXPECT_EQ(tris.size(), 6u);
    for (Vec2 p : {Vec2{11, 21}, Vec2{160.5f, 220.3f}, Vec2{309, 419}}) EXPECT_EQ(Covered(tris, p), 1);
  }
  EXPECT_TRUE(ApertureImage::Cover({0, 0, 0, 100}, {0, 0, 10, 10}, 32).empty());
}

class ApertureImageDraw : public test::UiTestScene {
 protected:
  // The geometry of the frame's one draw, as output pixels.
  std::vector<Vec2> DrawnPixels() {
    test::RecordingBackend backend{720, 1280};
    RenderContext rc(backend, nullptr);
    CanvasRenderer::DrawAll(rc);
    std::vector<Vec2> pts;
    if (backend.geometry.size() != 1) return pts;
    const auto& g = backend.geometry.front();
    for (int i : g.indices) pts.push_back(g.vertices[static_cast<size_t>(i)].position);
    color = g.vertices.empty() ? Color{} : g.vertices.front().color;
    return pts;
  }
  Color color;
};

TEST_F(ApertureImageDraw, TheHoleFollowsItsNodesPlaceAndScale) {
  Node* shade = Box(canvasNode, "Shade", {0, 0, 1440, 2560}, false);
  auto* img = shade->AddComponent<ApertureImage>();
  img->color = {0.2f, 0.1f, 0.3f, 0.6f};
  Node* hole = Box(canvasNode, "Hole", {620, 1180, 200, 200}, false);
  img->aperture = hole->Self();

  std::vector<Vec2> px = DrawnPixels();
  ASSERT_FALSE(px.empty());
  EXPECT_FLOAT_EQ(color.a, 0.6f);
  // Canvas (720, 1280) is pixel (360, 640) on this half-scale screen.
  EXPECT_EQ(Covered(px, Px({720, 1280})), 0);
  EXPECT_EQ(Covered(px, Px({300, 300})), 1);

  // Moved up and scaled by 3 about its lower-left pivot: the hole now spans 620..1220 x 1880..2480.
  hole->GetComponent<RectTransform>()->anchoredPosition = {620, 1880};
  hole->SetLocalScale({3, 3, 1});
  px = DrawnPixels();
  EXPECT_EQ(Covered(px, Px({720, 1280})), 1);
  EXPECT_EQ(Covered(px, Px({920, 2180})), 0);
  EXPECT_EQ(Covered(px, Px({700, 2000})), 0);

  // An inactive hole leaves the whole layer dark.
  hole->SetActive(false);
  px = DrawnPixels();
  EXPECT_EQ(Covered(px, Px({920, 2180})), 1);
}

}  // namespace
}  // namespace engine
