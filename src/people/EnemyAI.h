#pragma once
// A physics-driven path follower: every half second it asks its path requester
// for a path from its rigid body to the target node, and every frame it pushes
// the body towards the current point of that path, moving on to the next point
// once the body is within nextWayPointDistance of it. The node is mirrored by
// the push's horizontal direction. Templates attach it; no game code calls it.
// Template fields: target (node path), speed, nextWayPointDistance.
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/nav/NavPath.h"

namespace engine {
class Node;
class PathRequester;
class Rigidbody2D;
}  // namespace engine

/// Follows a node over the path-finding grid by pushing its rigid body.
class EnemyAI : public engine::Component {
 public:
  /// The node followed.
  engine::Handle<engine::Node> target;
  /// Force per second of frame time pushing the body along the path.
  float speed = 200;
  /// Distance from a path point at which the next one becomes current.
  float nextWayPointDistance = 3;
  /// The last path found (error until one is).
  engine::NavPath path;
  /// Index of the path point the body is pushed towards.
  int currentWayPoint = 0;
  /// Whether the body has passed the last point of the path.
  bool reachedEndOfPath = false;
  /// The node mirrored by the push direction (its own node).
  engine::Handle<engine::Node> enemyFX;

  /// Asks for a new path from the body to the target when the requester is idle.
  void UpdatePath();
  /// Takes a finished path: without error it becomes the path, walked from its first point.
  void OnPathComplete(const engine::NavPath& p);

  /// Reads target, speed and nextWayPointDistance.
  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Handle<engine::PathRequester> seeker;
  engine::Handle<engine::Rigidbody2D> rb;
};
