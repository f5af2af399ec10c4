/*
 * Collects pushes, either as pending force or straight into velocity, and turns them into node
 * movement once per fixed step. The order inside the step matters: force changes the velocity, the
 * pending force is cleared so it acts once, drag scales the result, and that new velocity moves
 * the node.
 */
#include "platform/physics/Rigidbody2D.h"

#include <cmath>
#include <string>

#include "platform/core/Node.h"
#include "platform/core/ReadContext.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace engine {

namespace {
bool Finite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}
std::string Where(const Component& c) {
  return c.GetNode() ? c.GetNode()->Path() : std::string("(no node)");
}
}  // namespace

float Rigidbody2D::UsableMass() {
  if (std::isfinite(mass) && mass > 0) return mass;
  if (!massReported) {
    massReported = true;
    Log::Error("Rigidbody2D " + Where(*this) + ": mass must be above 0; 1 is used");
  }
  return 1;
}

void Rigidbody2D::AddForce(Vec2 f, ForceMode2D mode) {
  if (!Finite(f)) {
    Log::Error("Rigidbody2D " + Where(*this) + ": a force that is not finite is ignored");
    return;
  }
  // With mass 2, an impulse of 6 adds 3 to the velocity now; a plain force of 6 waits for the step
  // and adds 0.06 over a dt of 0.02.
  if (mode == ForceMode2D::Impulse)
    velocity = velocity + f * (1 / UsableMass());
  else
    force = force + f;
}

Vec2 Rigidbody2D::Position() const {
  if (!GetNode()) return {};
  Vec3 p = GetNode()->WorldPosition();
  return {p.x, p.y};
}

void Rigidbody2D::FixedUpdate() {
  float dt = Time::fixedDeltaTime();
  velocity = velocity + force * (dt / UsableMass());
  force = {0, 0};
  // Dividing by 1 + drag * dt slows the body without ever turning it round, however large the
  // drag: 50 at a dt of 0.02 halves the velocity.
  if (std::isfinite(drag) && drag > 0) velocity = velocity * (1 / (1 + drag * dt));
  // An overflowed or non-finite velocity would otherwise spoil the node's position for good, so
  // the body stops instead.
  if (!Finite(velocity)) velocity = {0, 0};
  if (velocity == Vec2(0, 0)) return;
  Node* n = GetNode();
  // Velocity is in world units, so a node under a parent has to move in world space; for a root,
  // local space is world space.
  if (n->Parent()) {
    Vec3 p = n->WorldPosition();
    n->SetWorldPosition({p.x + velocity.x * dt, p.y + velocity.y * dt, p.z});
  } else {
    n->SetLocalPosition(n->LocalPosition() + Vec3{velocity.x * dt, velocity.y * dt, 0});
  }
}

void Rigidbody2D::Read(const nlohmann::json& fields, ReadContext& ctx) {
  ctx.Get(fields, "mass", mass);
  ctx.Get(fields, "drag", drag);
  ctx.Get(fields, "velocity", velocity);
}

}  // namespace engine
