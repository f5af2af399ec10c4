#pragma once
// What a body's components hear from trigger areas, and what an area's
// components hear from bodies. A component takes the event by deriving from
// the interface; only active, enabled components hear it.
namespace engine {

class TriggerArea;
class TriggerBody;

/// Hears its body entering a trigger area.
class ITriggerEnterHandler {
 public:
  virtual ~ITriggerEnterHandler() = default;
  /// The body on this node came inside the area (area.Tag() is the area's tag). The handler may move
  /// or destroy the body or the area.
  virtual void OnTriggerEnter(TriggerArea& area) = 0;
};

/// Hears a body entering the area on its node.
class IAreaEnterHandler {
 public:
  virtual ~IAreaEnterHandler() = default;
  /// The body came inside this node's area; heard after the body's own handlers. The handler may move or
  /// destroy the body or the area.
  virtual void OnBodyEnter(TriggerArea& area, TriggerBody& body) = 0;
};

}  // namespace engine
