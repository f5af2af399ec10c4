#pragma once
// A body moved by forces in the plane: forces added since the last fixed step
// change its velocity there (by force / mass over the step), linear drag then
// slows it (v / (1 + drag * dt)), and the node moves by velocity * dt. There is
// no gravity and no collision; it is for things that drift after a push.
// Template fields: mass, drag, velocity [x, y].
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

/// How AddForce applies a force.
enum class ForceMode2D {
  Force,    // spread over the next fixed step (newtons)
  Impulse,  // a change of momentum at once
};

/// A point mass with velocity and linear drag, integrated every fixed step.
class Rigidbody2D : public Component {
 public:
  /// World units per second.
  Vec2 velocity{0, 0};
  /// Linear drag per second (0: none).
  float drag = 0;
  /// Mass; a value that is not above 0 is refused with one error line and 1 is used.
  float mass = 1;

  /// Adds a force (or an impulse); a force that is not finite is refused with an error line.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  /// The body's position: its node's world position, x and y.
  Vec2 Position() const;
  /// Force added since the last fixed step.
  Vec2 PendingForce() const { return force; }

  /// Reads mass, drag and velocity.
  void Read(const nlohmann::json& fields, ReadContext& ctx) override;

 protected:
  void FixedUpdate() override;

 private:
  // The mass to divide by: 1 when the field is not a positive number (reported once).
  float UsableMass();
  Vec2 force{0, 0};
  bool massReported = false;
};

}  // namespace engine
