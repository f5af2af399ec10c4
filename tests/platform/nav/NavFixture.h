#pragma once
// Small scenes for the path-finding tests: a grid of 1-unit cells drawn as a
// text map, one walkable area under the whole map and an "Obs" box on every
// blocked cell, so each test shows its layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/nav/NavGrid.h"
#include "platform/physics/BoxArea.h"

namespace engine::navtest {

/// A parsed text map: rows top first, '#' blocked, 'S' and 'G' marked cells, anything else walkable.
struct Map {
  std::vector<std::string> rows;
  int Width() const { return static_cast<int>(rows[0].size()); }
  int Height() const { return static_cast<int>(rows.size()); }
  /// Centre of the cell at column x, row y counted from the bottom.
  static Vec2 Cell(int x, int y) { return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}; }
  /// Centre of the first cell marked with c.
  Vec2 Find(char c) const {
    for (int r = 0; r < Height(); ++r)
      for (int x = 0; x < Width(); ++x)
        if (rows[r][x] == c) return Cell(x, Height() - 1 - r);
    ADD_FAILURE() << "no '" << c << "' in the map";
    return {};
  }
};

/// A walkable box (tag "Walkable") of the given size centred at a point.
inline Node* Walkable(Vec2 at, Vec2 size, const char* name = "Floor") {
  Node* n = Node::Create(name);
  n->tag = "Walkable";
  n->SetLocalPosition({at.x, at.y, 0});
  n->AddComponent<BoxArea>()->SetSize(size);
  return n;
}

/// An obstacle box (a node named "Obs") centred at a point.
inline Node* Obstacle(Vec2 at, Vec2 size = {0.9f, 0.9f}) {
  Node* n = Node::Create("Obs");
  n->SetLocalPosition({at.x, at.y, 0});
  n->AddComponent<BoxArea>()->SetSize(size);
  return n;
}

/// A grid of 1-unit cells over the rectangle, on a root named "Grid", scanned.
inline NavGrid* Grid(Vec2 center, Vec2 size) {
  Node* n = Node::Create("Grid");
  auto* grid = n->AddComponent<NavGrid>();
  grid->cellSize = 1;
  grid->center = center;
  grid->size = size;
  grid->Scan();
  return grid;
}

/// A grid of 1-unit cells over the map, scanned.
inline NavGrid* Build(const Map& m) {
  float w = static_cast<float>(m.Width()), h = static_cast<float>(m.Height());
  Walkable({w / 2, h / 2}, {w, h});
  for (int r = 0; r < m.Height(); ++r)
    for (int x = 0; x < m.Width(); ++x)
      if (m.rows[r][x] == '#') Obstacle(Map::Cell(x, m.Height() - 1 - r));
  return Grid({w / 2, h / 2}, {w, h});
}

/// Length of a polyline.
inline float Length(const std::vector<Vec2>& pts) {
  float sum = 0;
  for (size_t i = 1; i < pts.size(); ++i) sum += (pts[i] - pts[i - 1]).Length();
  return sum;
}

/// Resets the world around each test, with the log kept quiet.
class NavTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Get().Reset(); }
  void TearDown() override { World::Get().Reset(); }
  /// Frames of a fixed length.
  static void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) World::Get().Step(dt);
  }
};

}  // namespace engine::navtest
