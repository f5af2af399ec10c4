// The walkable grid: what a scan marks, A* over small maps (the grid's own paths, before they are
// pulled tight, checked against a plain Dijkstra with the same moves), snapping of the ends, rescans, and hostile
// fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <random>

#include "platform/nav/NavFixture.h"
#include "platform/physics/PolygonArea.h"

namespace engine {
namespace {

using navtest::Build;
using navtest::Length;
using navtest::Map;
using navtest::NavTest;

class NavGridTest : public NavTest {};

// The cheapest cost between two cells by Dijkstra with the grid's moves (straight 1, diagonal
// sqrt 2 with both straight cells beside it free); infinity when not connected.
double Reference(const Map& m, Vec2 from, Vec2 to) {
  int w = m.Width(), h = m.Height();
  // Rows are stored top first while y counts from the bottom, hence h - 1 - y. The bounds come
  // first in the test, so a cell off the map counts as blocked and is never looked up.
  auto free = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && m.rows[h - 1 - y][x] != '#'; };
  std::vector<double> dist(w * h, std::numeric_limits<double>::infinity());
  using Item = std::pair<double, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  // Cells are numbered x + y * w. Truncating works as floor because the ends are cell centres
  // inside the map: in a map 5 wide, (2.5, 1.5) is cell 7.
  int s = static_cast<int>(from.x) + static_cast<int>(from.y) * w,
      g = static_cast<int>(to.x) + static_cast<int>(to.y) * w;
  dist[s] = 0;
  open.push({0, s});
  while (!open.empty()) {
    auto [d, c] = open.top();
    open.pop();
    // A cell is pushed again whenever its cost falls, and the older entry stays in the queue; this
    // skips it once the cheaper one has been handled.
    if (d > dist[c]) continue;
    int x = c % w, y = c / w;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        if ((!dx && !dy) || !free(x + dx, y + dy)) continue;
        if (dx && dy && (!free(x + dx, y) || !free(x, y + dy))) continue;
        double nd = d + ((dx && dy) ? std::sqrt(2.0) : 1.0);
        int n = (x + dx) + (y + dy) * w;
        if (nd < dist[n]) dist[n] = nd, open.push({nd, n});
      }
  }
  return dist[g];
}

// Every leg of a path between cell centres is straight or diagonal and passes only free cells,
// never squeezing between two blocked corners.
void ExpectWalkablePath(const Map& m, const std::vector<Vec2>& pts) {
  int h = m.Height();
  auto free = [&](int x, int y) { return x >= 0 && y >= 0 && x < m.Width() && y < h && m.rows[h - 1 - y][x] != '#'; };
  for (size_t i = 1; i < pts.size(); ++i) {
    int x0 = static_cast<int>(std::floor(pts[i - 1].x)), y0 = static_cast<int>(std::floor(pts[i - 1].y));
    int x1 = static_cast<int>(std::floor(pts[i].x)), y1 = static_cast<int>(std::floor(pts[i].y));
    int dx = (x1 > x0) - (x1 < x0), dy = (y1 > y0) - (y1 < y0);
    // Equal distances on a diagonal are what make the walk below stop: (0,0) to (3,3) lands after
    // three steps, while (0,0) to (3,2) would step past its end. The assertion leaves the function
    // before that can happen.
    ASSERT_TRUE(dx == 0 || dy == 0 || std::abs(x1 - x0) == std::abs(y1 - y0)) << "leg " << i << " is not straight";
    for (int x = x0, y = y0; x != x1 || y != y1;) {
      ASSERT_TRUE(free(x + dx, y + dy)) << "leg " << i << " enters a blocked cell";
      if (dx && dy) {
        ASSERT_TRUE(free(x + dx, y) && free(x, y + dy)) << "leg " << i << " cuts a corner";
      }
      x += dx, y += dy;
    }
  }
}

TEST_F(NavGridTest, PathsOnSmallMaps) {
  const double r2 = std::sqrt(2.0);
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    double length;  // < 0: no path
  };
  std::vector<Case> cases = {
      {"a straight corridor", {"S...G"}, 4},
      {"an open diagonal", {"....G", ".....", ".....", ".....", "S...."}, 4 * r2},
      {"round a wall, no squeezing past its foot", {"S#G", ".#.", "..."}, 6},
      {"round a wall with room", {"S#..G", ".#...", "....."}, 2 + 2 * r2 + 2},
      {"no corner cutting past one block", {"S#", ".G"}, 2},
      {"two blocks touching at a corner close the way", {"S#", "#G"}, -1},
      {"a wall right across", {"S..", "###", "..G"}, -1},
      {"start and goal the same cell", {".S."}, 0},
      {"a maze", {"S.#...", "#.#.#.", "..#.#.", ".##.#.", "....#G"}, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Get().Reset();
    Map m{c.rows};
    bool same = c.length == 0;
    Vec2 from = m.Find('S'), to = same ? from : m.Find('G');
    NavGrid* grid = Build(m);
    NavPath p = grid->FindGridPath(from, to);
    double expected = c.length == -2 ? Reference(m, from, to) : c.length;
    if (expected < 0 || std::isinf(expected)) {
      EXPECT_TRUE(p.error);
      EXPECT_FALSE(p.errorText.empty());
      EXPECT_TRUE(p.points.empty());
      continue;
    }
    ASSERT_FALSE(p.error) << p.errorText;
    EXPECT_NEAR(Length(p.points), expected, 1e-4);
    EXPECT_EQ(p.points.front(), from);
    EXPECT_EQ(p.points.back(), to);
    ExpectWalkablePath(m, p.points);
  }
}

TEST_F(NavGridTest, RandomMapsGiveTheCheapestPath) {
  // Maps from open halls to mazes, with ends anywhere: the search must match Dijkstra every time.
  std::mt19937 rng(7);
  for (int round = 0; round < 400; ++round) {
    World::Get().Reset();
    int w = 4 + static_cast<int>(rng() % 20), h = 2 + static_cast<int>(rng() % 14);
    unsigned density = rng() % 45;
    Map m;
    for (int r = 0; r < h; ++r) {
      std::string row;
      for (int x = 0; x < w; ++x) row += (rng() % 100 < density) ? '#' : '.';
      m.rows.push_back(row);
    }
    int s = static_cast<int>(rng() % (w * h)), g = static_cast<int>(rng() % (w * h - 1));
    if (g >= s) ++g;  // two different cells
    m.rows[s / w][s % w] = 'S';
    m.rows[g / w][g % w] = 'G';
    SCOPED_TRACE(::testing::PrintToString(m.rows));
    NavGrid* grid = Build(m);
    Vec2 from = m.Find('S'), to = m.Find('G');
    double best = Reference(m, from, to);
    NavPath p = grid->FindGridPath(from, to);
    ASSERT_EQ(p.error, std::isinf(best)) << p.errorText;
    if (p.error) continue;
    ASSERT_NEAR(Length(p.points), best, 1e-3);
    ExpectWalkablePath(m, p.points);
    // Straight runs are merged: no point lies on the line between its neighbours.
    for (size_t i = 1; i + 1 < p.points.size(); ++i) {
      Vec2 a = p.points[i] - p.points[i - 1], b = p.points[i + 1] - p.points[i];
      EXPECT_GT(std::abs(a.x * b.y - a.y * b.x), 1e-4) << "corner " << i << " is no corner";
    }
    // The same search again gives the same path.
    EXPECT_EQ(grid->FindGridPath(from, to).points, p.points);
  }
}

TEST_F(NavGridTest, EndsSnapToTheNearestWalkableCell) {
  Map m{{"###..", "###..", "....."}};
  NavGrid* grid = Build(m);
  struct Case {
    const char* name;
    Vec2 from, to;
    Vec2 first, last;
  };
  // Columns 0 to 2 are blocked in the upper two rows. From (0,2) the cell two below is nearer than
  // column 3, three to the right; from (2,2) column 3 is one step away, the bottom row two.
  std::vector<Case> cases = {
      {"start on a blocked cell", Map::Cell(0, 2), Map::Cell(4, 2), Map::Cell(0, 0), Map::Cell(4, 2)},
      {"goal on a blocked cell", Map::Cell(4, 0), Map::Cell(2, 2), Map::Cell(4, 0), Map::Cell(3, 2)},
      {"start left of the grid", {-7, 0.5f}, Map::Cell(4, 0), Map::Cell(0, 0), Map::Cell(4, 0)},
      {"goal far above the grid", Map::Cell(0, 0), {4.5f, 1e6f}, Map::Cell(0, 0), Map::Cell(4, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavPath p = grid->FindPath(c.from, c.to);
    ASSERT_FALSE(p.error) << p.errorText;
    EXPECT_EQ(p.points.front(), c.first);
    EXPECT_EQ(p.points.back(), c.last);
  }
  // A point inside a walkable cell is kept as it is.
  NavPath exact = grid->FindPath({0.2f, 0.3f}, {4.9f, 2.1f});
  ASSERT_FALSE(exact.error);
  EXPECT_EQ(exact.points.front(), Vec2(0.2f, 0.3f));
  EXPECT_EQ(exact.points.back(), Vec2(4.9f, 2.1f));
}

TEST_F(NavGridTest, ScanReadsOnlyActiveWalkableAreasMinusObstacles) {
  // Two strips joined by a polygon ramp; a strip on an inactive node and one tagged otherwise do nothing.
  navtest::Walkable({5, 0.5f}, {10, 1});
  Node* ramp = Node::Create("Ramp");
  ramp->tag = "Walkable";
  ramp->AddComponent<PolygonArea>()->SetPoints({{8, 1}, {10, 1}, {10, 4}, {8, 4}});
  navtest::Walkable({5, 4.5f}, {10, 1});
  Node* off = navtest::Walkable({5, 8.5f}, {10, 1}, "Off");
  off->SetActive(false);
  Node* other = navtest::Walkable({5, 6.5f}, {10, 1}, "Other");
  other->tag = "Untagged";
  Node* disabled = navtest::Walkable({5, 2.5f}, {6, 1}, "Disabled");
  disabled->GetComponent<BoxArea>()->SetEnabled(false);
  NavGrid* grid = navtest::Grid({5, 5}, {10, 10});
  EXPECT_EQ(grid->Width(), 10);
  EXPECT_EQ(grid->Height(), 10);
  EXPECT_EQ(grid->WalkableCount(), 10 + 10 + 2 * 3);
  EXPECT_TRUE(grid->IsWalkable({0.5f, 0.5f}));
  EXPECT_TRUE(grid->IsWalkable({9.5f, 2.5f}));
  EXPECT_FALSE(grid->IsWalkable({0.5f, 8.5f}));
  EXPECT_FALSE(grid->IsWalkable({0.5f, 6.5f}));
  EXPECT_FALSE(grid->IsWalkable({3.5f, 2.5f}));
  EXPECT_FALSE(grid->IsWalkable({-0.5f, 0.5f}));
  EXPECT_FALSE(grid->IsWalkable({std::nanf(""), 0.5f}));
  NavPath p = grid->FindPath({0.5f, 0.5f}, {0.5f, 4.5f});
  ASSERT_FALSE(p.error) << p.errorText;
  // Straight up would be 4. Running out to column 8 and back is already 16, and the climb comes on
  // top.
  EXPECT_GT(Length(p.points), 16);  // out along the bottom strip, up the ramp, back along the top
  EXPECT_EQ(NavGrid::Active(), grid);
}

TEST_F(NavGridTest, RescanSeesAnObstacleComeAndGo) {
  Map m{{"S...G"}};
  NavGrid* grid = Build(m);
  Vec2 from = m.Find('S'), to = m.Find('G');
  ASSERT_FALSE(grid->FindPath(from, to).error);
  int scans = grid->ScanCount();

  // The map is a single row, so one blocked cell cuts start from goal completely.
  Node* shop = navtest::Obstacle(Map::Cell(2, 0));
  EXPECT_FALSE(grid->FindPath(from, to).error) << "the grid changes only when it is scanned";
  grid->Scan();
  EXPECT_EQ(grid->ScanCount(), scans + 1);
  EXPECT_TRUE(grid->FindPath(from, to).error);

  shop->SetActive(false);
  grid->Scan();
  EXPECT_FALSE(grid->FindPath(from, to).error);
  shop->SetActive(true);
  grid->Scan();
  EXPECT_TRUE(grid->FindPath(from, to).error);
  DestroyImmediate(shop);
  grid->Scan();
  NavPath p = grid->FindPath(from, to);
  ASSERT_FALSE(p.error);
  EXPECT_NEAR(Length(p.points), 4, 1e-5);
}

// A rescan finds what changed in place as well as what came and went: a shape edited, a parent
// moved, the grid's own fields; a rescan with nothing changed keeps the version agents watch.
TEST_F(NavGridTest, RescanSeesShapesAndFieldsChangedInPlace) {
  struct Case {
    const char* name;
    std::function<void(Node* strip, Node* parent, NavGrid* grid)> change;
    int walkable;  // cells after the rescan
  };
  // The strip covers x 0 to 10 in row 0, giving 10 cells. Offset by 7 it covers 7 to 17, of which
  // columns 7 to 9 are on the grid; with the parent scaled by half it covers 0 to 5. The widened
  // ramp adds a full row of 10, and cells of half the size turn 10 by 1 into 20 by 2.
  std::vector<Case> cases = {
      {"nothing changed", [](Node*, Node*, NavGrid*) {}, 10},
      {"the strip's box narrowed",
       [](Node* s, Node*, NavGrid*) {
         s->GetComponent<BoxArea>()->SetSize({4, 1});
       },
       4},
      {"the strip's box moved inside its node",
       [](Node* s, Node*, NavGrid*) {
         s->GetComponent<BoxArea>()->SetOffset({7, 0});
       },
       3},
      {"its parent moved half out of the grid",
       [](Node*, Node* p, NavGrid*) {
         p->SetLocalPosition({5, 0, 0});
       },
       5},
      {"its parent scaled",
       [](Node*, Node* p, NavGrid*) {
         p->SetLocalScale({0.5f, 1, 1});
       },
       5},
      {"the ramp's corners moved",
       [](Node* s, Node*, NavGrid*) {
         s->Parent()->Find("Ramp")->GetComponent<PolygonArea>()->SetPoints({{0, 3}, {10, 3}, {10, 4}, {0, 4}});
       },
       20},
      {"the grid grew",
       [](Node*, Node*, NavGrid* g) {
         g->size = {10, 20};
       },
       10},
      {"the grid's cells halved", [](Node*, Node*, NavGrid* g) { g->cellSize = 0.5f; }, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Get().Reset();
    Node* parent = Node::Create("Floor");
    Node* strip = navtest::Walkable({5, 0.5f}, {10, 1});
    strip->SetParent(parent);
    Node* ramp = Node::Create("Ramp");
    ramp->tag = "Walkable";
    ramp->AddComponent<PolygonArea>()->SetPoints({{20, 20}, {21, 20}, {21, 21}});  // outside the grid
    ramp->SetParent(parent);
    NavGrid* grid = navtest::Grid({5, 5}, {10, 10});
    ASSERT_EQ(grid->WalkableCount(), 10);
    int version = grid->Version();
    c.change(strip, parent, grid);
    grid->Scan();
    EXPECT_EQ(grid->WalkableCount(), c.walkable);
    // The version must move exactly when the grid's content does. The grown grid keeps its 10
    // walkable cells but has other dimensions, so the count cannot show it; it is picked out by
    // name, and renaming that case means changing this line.
    EXPECT_EQ(grid->Version() != version, c.walkable != 10 || std::string(c.name) == "the grid grew");
  }
}

TEST_F(NavGridTest, AScanSkipsAreasOnNodesQueuedForDestruction) {
  // A shop that closes this frame queues its obstacle (here under a parent) and a floor strip for
  // destruction, then rescans at once: neither may still count, though both go only at frame end.
  navtest::Walkable({2.5f, 0.5f}, {5, 1});
  Node* strip = navtest::Walkable({2.5f, 1.5f}, {5, 1}, "Strip");
  Node* shop = Node::Create("Shop");
  // The obstacle itself is not queued later, only its parent is, so the scan has to look up the
  // tree.
  navtest::Obstacle({2.5f, 0.5f})->SetParent(shop);
  NavGrid* grid = navtest::Grid({2.5f, 1}, {5, 2});
  Vec2 from{0.5f, 0.5f}, to{4.5f, 0.5f};
  ASSERT_EQ(grid->WalkableCount(), 9);
  // Round by the upper strip is two diagonals and two straight steps, about 4.83; straight through
  // would be 4.
  ASSERT_GT(Length(grid->FindPath(from, to).points), 4.5f) << "the path goes round the shop";

  Destroy(shop);
  Destroy(strip);
  // No frame is stepped after the Destroy calls, so both nodes are still in the world during this
  // scan.
  grid->Scan();
  EXPECT_EQ(grid->WalkableCount(), 5);
  EXPECT_FALSE(grid->IsWalkable({2.5f, 1.5f})) << "a strip queued for destruction is still walkable";
  NavPath p = grid->FindPath(from, to);
  ASSERT_FALSE(p.error) << p.errorText;
  EXPECT_NEAR(Length(p.points), 4, 1e-5) << "the obstacle of a shop queued for destruction still blocks";
}

TEST_F(NavGridTest, TheGridScansOnItsFirstFrameAndTheLastEnabledIsActive) {
  navtest::Walkable({2, 0.5f}, {4, 1});
  Node* a = Node::Create("A");
  auto* first = a->AddComponent<NavGrid>();
  first->center = {2, 2};
  first->size = {4, 4};
  EXPECT_EQ(first->ScanCount(), 0);
  EXPECT_EQ(NavGrid::Active(), first);
  Node* b = Node::Create("B");
  auto* second = b->AddComponent<NavGrid>();
  EXPECT_EQ(NavGrid::Active(), second);
  World::Get().Step(1.0f / 60);
  EXPECT_EQ(first->ScanCount(), 1);
  // The strip is 4 by 1 and first keeps its default cell size, so 8 * 2 also pins that default at
  // 0.5.
  EXPECT_EQ(first->WalkableCount(), 8 * 2);
  b->SetActive(false);
  EXPECT_EQ(NavGrid::Active(), first);
  // Switched on again it is the newest grid switched on; a grid under a switched-off parent is off.
  b->SetActive(true);
  // Enabling again puts first ahead of second, which was switched on just above; the order of
  // switching on decides, not the order of creation.
  first->SetEnabled(false);
  first->SetEnabled(true);
  EXPECT_EQ(NavGrid::Active(), first);
  Node* holder = Node::Create("holder");
  a->SetParent(holder);
  // The node's own flag is untouched, so the grid has to follow the state of its ancestors as
  // well.
  holder->SetActive(false);
  EXPECT_EQ(NavGrid::Active(), second);
  holder->SetActive(true);
  b->SetActive(false);
  DestroyImmediate(a);
  EXPECT_EQ(NavGrid::Active(), nullptr);
}

TEST_F(NavGridTest, HostileFieldsLeaveAnEmptyGridWithOneErrorLine) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    float cellSize;
    Vec2 size;
  };
  // The huge size gives 2e9 cells a side, whose product does not fit in 32 bits, and the tiny
  // cells give about 1e31 a side, beyond a 64-bit integer. 2001 by 2000 is 4,002,000 cells, 2,000
  // over the limit that the end of this test reaches exactly.
  std::vector<Case> cases = {
      {"zero cell size", 0, {10, 10}},           {"negative cell size", -0.5f, {10, 10}},
      {"cell size not a number", nan, {10, 10}}, {"infinite cell size", inf, {10, 10}},
      {"huge size", 0.5f, {1e9f, 1e9f}},         {"just over the cap", 1, {2001, 2000}},
      {"size not a number", 0.5f, {nan, 10}},    {"negative size", 0.5f, {-10, 10}},
      {"tiny cells", 1e-30f, {10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Get().Reset();
    // A floor lies under the grid's position, so an empty result comes from the fields and not
    // from a lack of walkable ground.
    navtest::Walkable({0, 0}, {100, 100});
    Node* n = Node::Create("Grid");
    auto* grid = n->AddComponent<NavGrid>();
    grid->cellSize = c.cellSize;
    grid->size = c.size;
    LogCapture log;
    grid->Scan();
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.Contains("NavGrid Grid"));
    EXPECT_EQ(grid->Width() * grid->Height(), 0);
    NavPath p = grid->FindPath({0, 0}, {1, 1});
    EXPECT_TRUE(p.error);
    EXPECT_FALSE(grid->IsWalkable({0, 0}));
    EXPECT_EQ(log.Errors(), 1) << "a search on an empty grid is an answer, not an error";
  }
  // The largest grid allowed is built.
  World::Get().Reset();
  Node* n = Node::Create("Grid");
  auto* grid = n->AddComponent<NavGrid>();
  grid->cellSize = 1;
  grid->size = {2000, 2000};
  grid->Scan();
  EXPECT_EQ(static_cast<long long>(grid->Width()) * grid->Height(), NavGrid::kMaxCells);
}

TEST_F(NavGridTest, EndsThatAreNotFiniteFail) {
  NavGrid* grid = Build(Map{{"S...G"}});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A finite point off the grid snaps to the nearest cell, but these have no nearest cell, so the
  // search must fail instead.
  EXPECT_TRUE(grid->FindPath({nan, 0.5f}, {4.5f, 0.5f}).error);
  EXPECT_TRUE(grid->FindPath({0.5f, 0.5f}, {4.5f, nan}).error);
  EXPECT_TRUE(grid->FindPath({-std::numeric_limits<float>::infinity(), 0.5f}, {4.5f, 0.5f}).error);
}

// The search for the nearest walkable cell goes out in rings; cut to the grid, a ring on a long thin
// grid is two cells, so the snap costs the grid's length, not its square.
TEST_F(NavGridTest, SnappingOnALongThinGridLooksAtEachCellOnce) {
  struct Case {
    const char* name;
    Vec2 size;      // of the grid, in cells of 1 unit with the lower-left corner at 0, 0
    Vec2 walkable;  // the one walkable cell's centre
    Vec2 from;      // the end to snap
  };
  std::vector<Case> cases = {
      {"16,000 x 1, the walkable cell at the far end", {16000, 1}, {15999.5f, 0.5f}, {0.5f, 0.5f}},
      {"1 x 16,000, the walkable cell at the top", {1, 16000}, {0.5f, 15999.5f}, {0.5f, 0.5f}},
      {"16,000 x 1, from far outside the grid", {16000, 1}, {8000.5f, 0.5f}, {-50000, 300}},
      {"16,000 x 2, the walkable cell in the middle", {16000, 2}, {8000.5f, 1.5f}, {15999.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Get().Reset();
    navtest::Walkable(c.walkable, {1, 1});
    NavGrid* grid = navtest::Grid(c.size * 0.5f, c.size);
    ASSERT_EQ(grid->WalkableCount(), 1);
    NavPath p = grid->FindPath(c.from, c.walkable);
    ASSERT_FALSE(p.error) << p.errorText;
    EXPECT_EQ(p.points.front(), c.walkable);
    // The goal lies in its cell (one look); the start's rings look at each cell at most once.
    EXPECT_LE(grid->LastSnapVisits(), grid->Width() * grid->Height() + 1);
  }
}

}  // namespace
}  // namespace engine
