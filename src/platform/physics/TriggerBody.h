#pragma once
// A body: the point (its node's world position) that trigger areas watch. After
// each fixed step an area the body has newly come inside sends one enter event
// to the components of the body's node (ITriggerEnterHandler), and an area it is
// no longer inside sends one exit (ITriggerExitHandler); staying inside sends
// nothing. A body switched off or destroyed leaves every area it was in: the
// exits go out at the next check. Layers (TriggerLayers) decide which areas it
// meets; by default every one.
// Template fields: layers, mask (lists of layer numbers).
#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/TriggerLayers.h"

namespace engine {

class TriggerArea;

/// A point that enters trigger areas.
class TriggerBody : public Component {
 public:
  /// The point areas test: the node's world position, x and y.
  Vec2 WorldPoint() const;
  /// Whether the body is inside the area now: it has heard the area's enter and no exit, and both are
  /// still switched on (the exit of one switched off is on its way to the next check).
  bool IsInside(const TriggerArea* area) const;
  /// Number of areas the body was inside at the last check.
  int AreasInside() const { return static_cast<int>(inside.size()); }
  /// The layers the body sits on and sees.
  const TriggerLayers& Layers() const { return layers; }
  /// Sets them; areas it no longer meets send their exits at the next check.
  void SetLayers(const TriggerLayers& l);

  /// Reads layers and mask.
  void Read(const nlohmann::json& fields, ReadContext& ctx) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics2D;
  // Serials of the areas the body is inside, in the order the body entered them.
  std::vector<uint64_t> inside;
  // The node's world version when the last check tested the body: with the same areas and the same
  // version the body is in the very same areas.
  bool tested = false;
  uint64_t testedVersion = 0;
  TriggerLayers layers;
};

}  // namespace engine
