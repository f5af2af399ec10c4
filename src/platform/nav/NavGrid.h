#pragma once
// The walkable grid: a flat array of square cells over a rectangle of the
// world. A scan marks a cell walkable when its centre lies inside an enabled
// trigger area (BoxArea or PolygonArea) on an active node tagged "Walkable"
// (nodes queued for destruction count as gone),
// and not inside an area on an active node named "Obs". Searches run A* over
// the eight neighbours of a cell; a diagonal step needs both cells beside it
// free, so no path squeezes past a corner; the path is then pulled tight along
// lines of sight over the cells (NavSmoothing). docs/engine-nav.md has the rules.
//
// Template fields: cellSize, center [x, y] and size [w, h], in world units.
// The grid scans on its first frame and again whenever Scan() is called (the
// game rescans when shops open or close and when doors move).
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/nav/NavPath.h"
#include "platform/nav/NavSearch.h"
#include "platform/nav/NavSmoothing.h"

namespace engine {

class TriggerArea;

/// A grid graph of walkable cells built from the scene's areas.
class NavGrid : public Component {
 public:
  /// Side of a cell in world units; must be above 0.
  float cellSize = 0.5f;
  /// Centre of the grid's rectangle in world coordinates.
  Vec2 center{0, 0};
  /// Width and height of the grid's rectangle in world units.
  Vec2 size{10, 10};
  /// Most cells a grid may have; a larger one is refused with one error line and stays empty.
  static constexpr long long kMaxCells = 4'000'000;

  /// The grid of the running scene (the last one enabled), or nullptr.
  static NavGrid* Active();
  /// Rebuilds the cells from the scene's areas now; agents repath after it.
  void Scan();
  /// Number of scans so far (agents compare it to know the grid changed).
  int ScanCount() const { return scanCount; }
  /// Changes when a scan finds a grid different from the one before (agents search again then).
  int Version() const { return version; }
  /// A* from one world point to another, pulled tight: a straight leg wherever the line between two
  /// points of the grid's path stays on walkable cells. Both ends snap to the nearest walkable cell.
  /// error when the grid has no walkable cell or the ends are not connected.
  NavPath FindPath(Vec2 from, Vec2 to) const;
  /// The same search into out, reusing its storage; returns !out.error.
  bool FindPath(Vec2 from, Vec2 to, NavPath& out) const;
  /// The grid's own cheapest path, before it is pulled tight: straight and 45-degree legs from cell
  /// to cell, its points the corners.
  NavPath FindGridPath(Vec2 from, Vec2 to) const;
  /// The same into out; returns !out.error.
  bool FindGridPath(Vec2 from, Vec2 to, NavPath& out) const;
  /// Whether the cell holding the world point is walkable (false outside the grid).
  bool IsWalkable(Vec2 p) const;

  /// Cells across.
  int Width() const { return width; }
  /// Cells up.
  int Height() const { return height; }
  /// Number of walkable cells after the last scan.
  int WalkableCount() const { return walkableCount; }
  /// The cells as the line-of-sight test reads them (valid until the next scan).
  GridCells Cells() const { return {walkable.data(), width, height, origin, cell}; }
  /// World position of a cell's centre.
  Vec2 CellCenter(int x, int y) const;
  /// Cells taken off the open list by the last search (for tests and benchmarks).
  int LastExpanded() const { return search.Expanded(); }
  /// Cells the last search looked at to snap its ends to walkable cells (for tests and benchmarks).
  int LastSnapVisits() const { return snapVisits; }
  /// A number no other grid of this process has (agents tell grids apart by it).
  uint64_t Id() const { return id; }

  /// Reads cellSize, center and size.
  void Read(const nlohmann::json& fields, ReadContext& ctx) override;
  /// Writes the grid's size and scan state for the dump.
  void Describe(nlohmann::json& out) const override;

  NavGrid();
  /// Unlists the grid.
  ~NavGrid() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  // Index in the padded arrays of the cell at column x, row y.
  int Index(int x, int y) const { return (x + 1) + (y + 1) * (width + 2); }
  // The world point a path through a cell passes: p itself when it lies in that cell, else the centre.
  Vec2 PointIn(int index, Vec2 p) const;
  // The walkable cell nearest to p, or -1 when there is none.
  int NearestWalkable(Vec2 p) const;
  // Builds the cells from the collected areas.
  void ScanCells();
  // Marks the cells whose centres lie inside the area with value (1 walkable, 0 blocked).
  void Paint(const TriggerArea& area, uint8_t value);
  // Every number a scan's cells depend on: the grid's fields, then each collected area's world
  // matrix and shape, in painting order.
  void Fingerprint(std::vector<float>& out) const;
  // The grid's node path for an error line.
  std::string Where() const;
  // Labels the connected parts of the walkable cells, so an unreachable end costs no search.
  void LabelRegions();

  uint64_t id;
  int scanCount = 0;
  int version = 0;
  int width = 0, height = 0;
  int walkableCount = 0;
  Vec2 origin{0, 0};  // lower-left corner of the grid
  float cell = 0.5f;  // the cell size of the last scan
  // Per cell, row by row from the bottom, with a border of blocked cells all round (so a search
  // never tests the edge): (width + 2) * (height + 2) entries.
  std::vector<uint8_t> walkable;
  std::vector<int32_t> region;  // connected part of each walkable cell (0 for blocked)
  mutable NavSearch search;     // the reusable A* state
  mutable int snapVisits = 0;
  mutable std::vector<int32_t> cellPath;                          // the last search's jump points
  mutable std::vector<Vec2> pullScratch;                          // room for pulling a path tight
  std::vector<const TriggerArea*> allAreas, walkAreas, obsAreas;  // what the current scan paints
  std::vector<float> shapes;                                      // the fingerprint of the last scan
  std::vector<float> shapeScratch;                                // room for the next one
};

}  // namespace engine
