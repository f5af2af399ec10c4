/*
 * Keeps a rigid body moving along a path that is asked for again and again. Start caches the
 * components and begins the repeating UpdatePath; the requester answers through OnPathComplete,
 * which swaps in the new path and resets the index that Update advances. Until the first good
 * answer the path is marked as an error and Update does nothing.
 */
#include "people/EnemyAI.h"

#include <nlohmann/json.hpp>

#include "platform/core/Node.h"
#include "platform/core/ReadContext.h"
#include "platform/core/Time.h"
#include "platform/nav/PathRequester.h"
#include "platform/physics/Rigidbody2D.h"

using engine::Vec2;

void EnemyAI::Start() {
  engine::Node* n = GetNode();
  if (auto* s = n->GetComponent<engine::PathRequester>()) seeker = s->Self<engine::PathRequester>();
  if (auto* r = n->GetComponent<engine::Rigidbody2D>()) rb = r->Self<engine::Rigidbody2D>();
  enemyFX = n->Self();
  InvokeRepeating([this] { UpdatePath(); }, 0, 0.5);
}

void EnemyAI::UpdatePath() {
  engine::PathRequester* s = seeker.Get();
  engine::Rigidbody2D* body = rb.Get();
  engine::Node* t = target.Get();
  // Skipping while a request is still open keeps a slow search from being replaced every half
  // second.
  if (!s || !body || !t || !s->IsDone()) return;
  engine::Vec3 to = t->WorldPosition();
  // The answer comes on a later frame; by then this component may be gone.
  engine::Handle<EnemyAI> self = Self<EnemyAI>();
  s->StartPath(body->Position(), {to.x, to.y}, [self](const engine::NavPath& p) {
    if (EnemyAI* ai = self.Get()) ai->OnPathComplete(p);
  });
}

void EnemyAI::OnPathComplete(const engine::NavPath& p) {
  // A failed search keeps the old path and index, so the body goes on along the last good path.
  if (p.error) return;
  path = p;
  currentWayPoint = 0;
}

void EnemyAI::Update() {
  if (path.error) return;
  if (currentWayPoint >= static_cast<int>(path.points.size())) {
    reachedEndOfPath = true;
    return;
  }
  reachedEndOfPath = false;
  engine::Rigidbody2D* body = rb.Get();
  if (!body) return;
  Vec2 at = body->Position();
  Vec2 d = path.points[currentWayPoint] - at;
  float len = d.Length();
  // On the point itself the length is 0, and the guard avoids dividing by it; no force is applied
  // then.
  Vec2 dir = len > 0 ? d * (1 / len) : Vec2(0, 0);
  // At speed 200 a frame of 0.02 s gives a force of length 4.
  Vec2 force = dir * (speed * engine::Time::deltaTime());
  body->AddForce(force);
  if (len < nextWayPointDistance) ++currentWayPoint;
  if (engine::Node* fx = enemyFX.Get()) {
    // Between -0.01 and 0.01 the last facing stays, so a nearly vertical push does not make the
    // figure flicker.
    if (force.x >= 0.01f)
      fx->SetLocalScale({-1, 1, 1});
    else if (force.x <= -0.01f)
      fx->SetLocalScale({1, 1, 1});
  }
}

void EnemyAI::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  ctx.GetNode(fields, "target", target);
  ctx.Get(fields, "speed", speed);
  ctx.Get(fields, "nextWayPointDistance", nextWayPointDistance);
}
