#pragma once
// A path agent walks its node over the active NavGrid towards a destination
// (a node it follows, or a fixed point), every frame in Update at maxSpeed
// world units per second of game time, so fast-forward and headless steps
// move it too. It finds a new path when the destination node has moved by a
// cell or more, after the grid was rescanned, and when its own node was moved
// by someone else (game code "moves an NPC at once" by setting its position).
// An agent whose destination cannot be reached stands still, reads
// Unreachable() and calls onUnreachable once for that destination.
// Template fields: canMove, maxSpeed, endReachedDistance.
#include <cstdint>
#include <functional>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Affine.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/nav/NavPath.h"

namespace engine {

class Node;
class NavGrid;

/// Walks its node along grid paths towards a destination.
class PathAgent : public Component {
 public:
  /// The movable flag: false stands still (no movement, zero desired velocity).
  bool canMove = true;
  /// Walking speed in world units per second of game time.
  float maxSpeed = 2;
  /// Distance to the end of the path within which the destination counts as reached.
  float endReachedDistance = 0.2f;
  /// The node followed; may be set directly (the agent notices the change on its next frame).
  Handle<Node> destination;
  /// Called once per destination that cannot be reached; may destroy the agent's node.
  std::function<void()> onUnreachable;

  /// Follows a node (an empty handle stops the agent); the node it already follows changes nothing.
  void SetDestination(Handle<Node> node);
  /// Walks to a fixed world point (forgets the destination node); the same point again changes nothing.
  void SetDestinationPoint(Vec2 point);
  /// World units per second the agent wants now; zero when it is not walking.
  Vec2 DesiredVelocity() const;
  /// Whether the agent is within endReachedDistance of the end of its path to the current destination.
  bool ReachedDestination() const;
  /// Whether the current destination could not be reached (the agent stands).
  bool Unreachable() const { return unreachable; }
  /// Whether the agent has a path to walk (or has walked).
  bool HasPath() const { return hasPath; }
  /// The current path (world corners, start first); empty before the first search.
  const std::vector<Vec2>& Path() const { return path.points; }
  /// Drops the current path so the next frame searches anew.
  void SearchPath();
  /// Number of searches this agent made (for tests and the dump).
  int SearchCount() const { return searches; }

  /// Reads canMove, maxSpeed and endReachedDistance.
  void Read(const nlohmann::json& fields, ReadContext& ctx) override;
  /// Writes the walking state for the dump.
  void Describe(nlohmann::json& out) const override;

 protected:
  void Update() override;

 private:
  // Where the agent is walking to now; false without a destination (or when its node is gone).
  bool Target(Vec2& out) const;
  // Whether something changed that calls for a new path on this grid.
  bool NeedsPath(const NavGrid& grid, Vec2 at, Vec2 to) const;
  // A new search towards the target; false when onUnreachable ran (the frame's walk stops there).
  bool Repath(NavGrid& grid, Vec2 from, Vec2 to);
  // No path: stand, and report it once per destination; false when onUnreachable ran.
  bool Fail();
  // Forgets the path and the reports of the last destination.
  void Renew();
  // Moves the node along the path by the frame's distance.
  void Walk(Vec2 at, float dt);
  // The node's world position in the plane, and setting it (z kept).
  Vec2 Position() const;
  void Place(Vec2 p);

  bool hasPoint = false;  // walking to a fixed point
  Vec2 point{0, 0};       // that point
  Handle<Node> followed;  // the destination node the current path was made for
  NavPath path;           // reused between searches
  size_t next = 0;        // index of the path point walked to now
  bool hasPath = false;
  bool searched = false;  // a search was made for the current destination
  bool unreachable = false;
  bool reported = false;  // onUnreachable called for this destination
  bool placed = false;    // lastPut holds where the agent last put its node
  Vec2 lastPut{0, 0};
  // The inverse of the parent's world matrix last placed under: parents mostly stand still.
  Affine inverseOf;
  Affine inverse;
  Vec2 pathTarget{0, 0};  // the target the path was made for
  uint64_t gridId = 0;    // grid and scan the path was made on
  int gridScan = -1;
  Vec2 velocity{0, 0};
  int searches = 0;
};

}  // namespace engine
