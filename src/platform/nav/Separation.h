#pragma once
// Keeps people who stand at one spot (a queue at a counter, riders in a lift,
// two clerks at one place) from being drawn on top of each other. Every frame,
// after Update, the standing people (no PathAgent, or one that wants no
// velocity) are grouped by floor line and by nearness along it; each group is
// laid out side by side, 2 * radius apart and centred where its members stand,
// and each member's figure (a child node) eases along x to its place in the
// row. People walking ease back to their own spot. Only the figure moves: the
// node, its trigger body and its path stay where the game put them, so the
// game plays the same.
// Template fields: radius, speed, figure (node path, relative to the template root).
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {

class Node;

/// Draws a standing person beside, not on, the others standing at its spot.
class Separation : public Component {
 public:
  /// Half the room a standing person takes along the floor, in world units.
  float radius = 0.25f;
  /// How fast the figure steps aside or back, in world units per second of game time.
  float speed = 1.5f;
  /// The child node that is drawn; without one nothing moves.
  Handle<Node> figure;

  /// The figure's offset along x from the node's own spot now, in world units.
  float Offset() const { return offset; }
  /// Where the row wants the figure, relative to the node's spot.
  float Goal() const { return goal; }

  /// Reads radius, speed and figure.
  void Read(const nlohmann::json& fields, ReadContext& ctx) override;

  Separation();
  ~Separation() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  // Works out every listed person's goal, once a frame.
  static void LayOut();
  // Moves the figure to the node's spot plus the offset (nothing when it is already there).
  void Apply();

  uint64_t serial;  // ties between people on the very same spot go by it, so the row is the same every run
  float offset = 0, goal = 0;
  // The figure's own local position without the offset, and which figure it belongs to.
  Vec3 base{0, 0, 0};
  Node* baseOf = nullptr;
  float applied = 0;  // the local x offset last written to the figure
};

}  // namespace engine
