#include "platform/nav/PathAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/Affine.h"
#include "platform/core/Node.h"
#include "platform/core/ReadContext.h"
#include "platform/core/Time.h"
#include "platform/nav/NavGrid.h"

namespace engine {

namespace {

// Searches one frame may start across all agents; the rest wait for the next frame, so a rescan
// under a full mall spreads its searches over a few frames instead of stalling one.
constexpr int kSearchesPerFrame = 64;
// A node further than this from where its agent left it was moved by someone else.
constexpr float kMovedBy = 1e-3f;
// A point this close counts as reached (float steps never land exactly).
constexpr float kArrived = 1e-4f;

struct Budget {
  uint64_t grid = 0;
  long long frame = -1;
  int used = 0;
};

// Takes one search on the grid from this frame's budget; false when it is spent. The budget is kept
// per grid as well as per frame: the frame count starts again with a new world, the grid's id never.
bool TakeSearch(const NavGrid& grid) {
  static Budget budget;
  if (budget.grid != grid.Id() || budget.frame != Time::frameCount()) budget = {grid.Id(), Time::frameCount(), 0};
  if (budget.used >= kSearchesPerFrame) return false;
  ++budget.used;
  return true;
}

float Distance(Vec2 a, Vec2 b) {
  return (a - b).Length();
}

}  // namespace

void PathAgent::SetDestination(Handle<Node> node) {
  if (!hasPoint && destination == node && followed == node) return;  // the same node again: keep walking
  destination = node;
  followed = node;
  hasPoint = false;
  Renew();
}

void PathAgent::SetDestinationPoint(Vec2 p) {
  if (hasPoint && point == p) return;
  destination.Reset();
  followed.Reset();
  hasPoint = true;
  point = p;
  Renew();
}

void PathAgent::Renew() {
  hasPath = false;
  searched = false;
  unreachable = false;
  reported = false;
  velocity = {0, 0};
  path.points.clear();
  next = 0;
}

Vec2 PathAgent::DesiredVelocity() const {
  return velocity;
}

bool PathAgent::ReachedDestination() const {
  return hasPath && !path.points.empty() && GetNode() && Distance(Position(), path.points.back()) <= endReachedDistance;
}

void PathAgent::SearchPath() {
  searched = false;
}

Vec2 PathAgent::Position() const {
  Vec3 p = GetNode()->WorldPosition();
  return {p.x, p.y};
}

void PathAgent::Place(Vec2 p) {
  Node* n = GetNode();
  Node* parent = n->Parent();
  if (!parent) {
    n->SetLocalPosition({p.x, p.y, n->LocalPosition().z});
    lastPut = p;
    placed = true;
    return;
  }
  const Affine m = parent->WorldMatrix();
  if (m.Invertible()) {
    // The depth stays as it was.
    if (!(m == inverseOf)) inverseOf = m, inverse = m.Inverse();
    Vec2 local = inverse.TransformPoint(p);
    n->SetLocalPosition({local.x, local.y, n->LocalPosition().z});
    lastPut = m.TransformPoint(local);
  } else {
    n->SetWorldPosition({p.x, p.y, n->WorldPosition().z});
    lastPut = Position();
  }
  placed = true;
}

bool PathAgent::Target(Vec2& out) const {
  if (hasPoint) {
    out = point;
    return true;
  }
  Node* n = destination.Get();
  if (!n) return false;
  Vec3 p = n->WorldPosition();
  out = {p.x, p.y};
  return true;
}

bool PathAgent::NeedsPath(const NavGrid& grid, Vec2 at, Vec2 to) const {
  if (!searched) return true;
  if (grid.Id() != gridId || grid.Version() != gridScan) return true;
  if (placed && Distance(at, lastPut) > kMovedBy) return true;
  return Distance(to, pathTarget) >= grid.cellSize;
}

bool PathAgent::Repath(NavGrid& grid, Vec2 from, Vec2 to) {
  ++searches;
  searched = true;
  gridId = grid.Id();
  gridScan = grid.Version();
  pathTarget = to;
  lastPut = from;
  placed = true;
  next = 0;
  if (grid.FindPath(from, to, path)) {
    hasPath = true;
    unreachable = false;
    return true;
  }
  return Fail();
}

bool PathAgent::Fail() {
  hasPath = false;
  unreachable = true;
  velocity = {0, 0};
  if (reported) return true;
  reported = true;
  if (!onUnreachable) return true;
  // The handler may destroy this agent or its node, or give it a new destination: nothing of this
  // frame's walk follows it.
  auto keep = shared_from_this();
  auto handler = onUnreachable;
  handler();
  return false;
}

void PathAgent::Update() {
  velocity = {0, 0};
  if (!(destination == followed)) {  // the field was set directly
    followed = destination;
    hasPoint = false;
    Renew();
  }
  Vec2 to;
  if (!canMove || !Target(to)) return;
  Vec2 at = Position();
  NavGrid* grid = NavGrid::Active();
  if (!grid) {
    if (!unreachable) {
      searched = true;
      gridId = 0;
      if (!Fail()) return;
    }
    return;
  }
  if (grid->ScanCount() == 0) grid->Scan();
  if (NeedsPath(*grid, at, to)) {
    if (TakeSearch(*grid)) {
      if (!Repath(*grid, at, to)) return;
    } else if (!hasPath || (placed && Distance(at, lastPut) > kMovedBy)) {
      return;  // nothing sound to walk until the search runs next frame
    }
  }
  if (hasPath) Walk(at, Time::deltaTime());
}

void PathAgent::Walk(Vec2 at, float dt) {
  const auto& pts = path.points;
  // A speed that is not a positive number stands the agent still; a huge one reaches the end at once.
  const float speed = maxSpeed > 0 ? std::min(maxSpeed, std::numeric_limits<float>::max()) : 0;
  float step = speed * (std::isfinite(dt) && dt > 0 ? dt : 0);
  if (!std::isfinite(step)) step = std::numeric_limits<float>::max();
  Vec2 pos = at;
  while (next < pts.size() && step > 0) {
    Vec2 d = pts[next] - pos;
    float len = d.Length();
    if (len <= step + kArrived) {
      pos = pts[next];
      step -= len;
      ++next;
    } else {
      pos = pos + d * (step / len);
      step = 0;
    }
  }
  // Legs of no length (the start point itself) are passed without a frame of their own.
  while (next < pts.size() && Distance(pts[next], pos) <= kArrived) pos = pts[next++];
  if (next < pts.size()) {
    Vec2 d = pts[next] - pos;
    velocity = d * (speed / d.Length());
  }
  if (pos != at) Place(pos);
}

void PathAgent::Read(const nlohmann::json& fields, ReadContext& ctx) {
  ctx.Get(fields, "canMove", canMove);
  ctx.Get(fields, "maxSpeed", maxSpeed);
  ctx.Get(fields, "endReachedDistance", endReachedDistance);
}

void PathAgent::Describe(nlohmann::json& out) const {
  out["canMove"] = canMove;
  out["maxSpeed"] = maxSpeed;
  out["hasPath"] = hasPath;
  out["reached"] = ReachedDestination();
  out["unreachable"] = unreachable;
  out["searches"] = searches;
}

}  // namespace engine
