#include "platform/nav/NavGrid.h"

#include <nlohmann/json.hpp>

#include "platform/core/ReadContext.h"

namespace engine {

namespace {
uint64_t nextGridId = 1;
std::vector<Handle<NavGrid>>& Grids() {
  static std::vector<Handle<NavGrid>> grids;
  return grids;
}
}  // namespace

NavGrid::NavGrid() : id(nextGridId++) {}

NavGrid* NavGrid::Active() {
  auto& grids = Grids();
  for (auto it = grids.rbegin(); it != grids.rend(); ++it)
    if (NavGrid* g = it->Get(); g && g->IsActiveAndEnabled()) return g;
  return nullptr;
}

void NavGrid::OnEnable() {
  Grids().push_back(Self<NavGrid>());
}

void NavGrid::OnDisable() {
  std::erase_if(Grids(), [this](const Handle<NavGrid>& h) { return !h || h.Get() == this; });
}

void NavGrid::Start() {
  if (scanCount == 0) Scan();
}

void NavGrid::Scan() {
  ++scanCount;  // TODO: cells from the areas
}

NavPath NavGrid::FindPath(Vec2 from, Vec2 to) const {
  NavPath p;
  FindPath(from, to, p);
  return p;
}

bool NavGrid::FindPath(Vec2, Vec2, NavPath& out) const {
  out.points.clear();
  out.error = true;
  out.errorText = "not implemented";
  return false;
}

bool NavGrid::IsWalkable(Vec2) const {
  return false;
}

Vec2 NavGrid::CellCenter(int x, int y) const {
  return {origin.x + (static_cast<float>(x) + 0.5f) * cell, origin.y + (static_cast<float>(y) + 0.5f) * cell};
}

void NavGrid::Read(const nlohmann::json& fields, ReadContext& ctx) {
  ctx.Get(fields, "cellSize", cellSize);
  ctx.Get(fields, "center", center);
  ctx.Get(fields, "size", size);
}

void NavGrid::Describe(nlohmann::json& out) const {
  out["cells"] = {width, height};
  out["walkable"] = walkableCount;
  out["scans"] = scanCount;
}

}  // namespace engine
