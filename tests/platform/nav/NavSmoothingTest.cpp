// Paths pulled tight over the grid: on random maps (one case per seed, so a failing map can be run by
// its name) the pulled path keeps the grid path's ends, is never longer, and no leg touches a blocked
// cell, which an exact segment-against-square test checks apart from the grid's own line test. A few
// drawn maps show what pulling does and where it may not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "platform/nav/NavFixture.h"

namespace engine {
namespace {

using navtest::Build;
using navtest::Length;
using navtest::Map;

// Whether the segment from a to b meets the closed square [x, x + 1] x [y, y + 1] grown by e (clipping
// the segment's parameter against each slab).
bool Meets(Vec2 a, Vec2 b, int x, int y, double e) {
  double t0 = 0, t1 = 1;
  const double p[2] = {a.x, a.y}, d[2] = {static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y};
  const double lo[2] = {x - e, y - e}, hi[2] = {x + 1 + e, y + 1 + e};
  for (int k = 0; k < 2; ++k) {
    if (d[k] == 0) {
      if (p[k] < lo[k] || p[k] > hi[k]) return false;
      continue;
    }
    double u = (lo[k] - p[k]) / d[k], v = (hi[k] - p[k]) / d[k];
    if (u > v) std::swap(u, v);
    t0 = std::max(t0, u), t1 = std::min(t1, v);
    if (t0 > t1) return false;
  }
  return true;
}

// The first blocked cell a leg of the path touches, as "leg i touches cell (x, y)", or "".
std::string TouchedBlock(const Map& m, const std::vector<Vec2>& pts) {
  for (size_t i = 1; i < pts.size(); ++i)
    for (int r = 0; r < m.Height(); ++r)
      for (int x = 0; x < m.Width(); ++x) {
        int y = m.Height() - 1 - r;
        if (m.rows[r][x] == '#' && Meets(pts[i - 1], pts[i], x, y, 1e-6))
          return "leg " + std::to_string(i) + " touches cell (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
  return "";
}

class NavSmoothingTest : public navtest::NavTest {};

TEST_F(NavSmoothingTest, DrawnMaps) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int points;  // of the pulled path
    double length;
  };
  std::vector<Case> cases = {
      // A 45-degree leg and a straight one become one straight line.
      {"an open hall", {"......G", ".......", "S......"}, 2, std::sqrt(36.0 + 4.0)},
      {"a corridor stays straight", {"S.....G"}, 2, 6},
      // The corner cannot be cut: the line from S to G would cross the block.
      {"round one block", {"..G", ".#.", "S.."}, 3, 4},
      {"an L-shaped corridor keeps its corner", {"S....", "####.", "####G"}, 3, 4 + 2},
      // Pulled past the wall's end, but not through the cell at its foot.
      {"round a wall's end", {"S#...", ".#...", "....G"}, 3, -1},
      {"start and goal in one cell", {".S."}, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Get().Reset();
    Map m{c.rows};
    Vec2 from = m.Find('S'), to = c.length == 0 ? from : m.Find('G');
    NavGrid* grid = Build(m);
    NavPath raw = grid->FindGridPath(from, to), pulled = grid->FindPath(from, to);
    ASSERT_FALSE(pulled.error) << pulled.errorText;
    EXPECT_EQ(static_cast<int>(pulled.points.size()), c.points) << ::testing::PrintToString(pulled.points);
    if (c.length >= 0) {
      EXPECT_NEAR(Length(pulled.points), c.length, 1e-4);
    }
    EXPECT_LE(Length(pulled.points), Length(raw.points) + 1e-4);
    EXPECT_EQ(TouchedBlock(m, pulled.points), "");
  }
}

TEST_F(NavSmoothingTest, NoSqueezingBetweenBlocksThatTouchAtACorner) {
  // The grid's path goes round; a line through the corner between the two blocks would be shorter.
  Map m{{"....", ".#..", "..#.", "...."}};
  NavGrid* grid = Build(m);
  NavPath p = grid->FindPath(Map::Cell(1, 1), Map::Cell(2, 2));
  ASSERT_FALSE(p.error);
  EXPECT_EQ(TouchedBlock(m, p.points), "");
  EXPECT_GT(Length(p.points), 2.0);
}

// Random maps from open halls to mazes, seed by seed; the ends are cell centres or points anywhere in
// a walkable cell.
class NavSmoothingRandomMap : public navtest::NavTest, public ::testing::WithParamInterface<int> {};

TEST_P(NavSmoothingRandomMap, APulledPathKeepsItsEndsIsNoLongerAndTouchesNoBlockedCell) {
  std::mt19937 rng(static_cast<unsigned>(GetParam()));
  int pulledSomething = 0;
  for (int round = 0; round < 20; ++round) {
    World::Get().Reset();
    int w = 4 + static_cast<int>(rng() % 24), h = 2 + static_cast<int>(rng() % 16);
    unsigned density = rng() % 40;
    Map m;
    for (int r = 0; r < h; ++r) {
      std::string row;
      for (int x = 0; x < w; ++x) row += (rng() % 100 < density) ? '#' : '.';
      m.rows.push_back(row);
    }
    int s = static_cast<int>(rng() % (w * h)), g = static_cast<int>(rng() % (w * h - 1));
    if (g >= s) ++g;
    m.rows[s / w][s % w] = 'S';
    m.rows[g / w][g % w] = 'G';
    SCOPED_TRACE(::testing::PrintToString(m.rows));
    NavGrid* grid = Build(m);
    Vec2 from = m.Find('S'), to = m.Find('G');
    if (round % 2) {
      // Anywhere inside the cells, clear of their edges.
      std::uniform_real_distribution<float> in(-0.45f, 0.45f);
      from = from + Vec2{in(rng), in(rng)}, to = to + Vec2{in(rng), in(rng)};
    }
    NavPath raw = grid->FindGridPath(from, to), pulled = grid->FindPath(from, to);
    ASSERT_EQ(pulled.error, raw.error);
    if (raw.error) continue;
    ASSERT_EQ(TouchedBlock(m, raw.points), "") << "the grid's own path";
    EXPECT_EQ(pulled.points.front(), raw.points.front());
    EXPECT_EQ(pulled.points.back(), raw.points.back());
    EXPECT_LE(Length(pulled.points), Length(raw.points) + 1e-4);
    EXPECT_LE(pulled.points.size(), raw.points.size());
    EXPECT_EQ(TouchedBlock(m, pulled.points), "") << ::testing::PrintToString(pulled.points);
    if (pulled.points.size() < raw.points.size()) ++pulledSomething;
  }
  EXPECT_GT(pulledSomething, 0) << "no map of this seed had a path to pull tight";
}

INSTANTIATE_TEST_SUITE_P(Seeds, NavSmoothingRandomMap, ::testing::Range(1, 21),
                         [](const ::testing::TestParamInfo<int>& seed) { return "seed" + std::to_string(seed.param); });

}  // namespace
}  // namespace engine
