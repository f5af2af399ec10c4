#pragma once
// What a body's components hear from trigger areas. A component on a body's
// node takes the event by deriving from the interface; only active, enabled
// components hear it.
namespace engine {

class TriggerArea;

/// Hears its body entering a trigger area.
class ITriggerEnterHandler {
 public:
  virtual ~ITriggerEnterHandler() = default;
  /// The body on this node came inside the area (area.Tag() is the area's tag). The handler may move
  /// or destroy the body or the area.
  virtual void OnTriggerEnter(TriggerArea& area) = 0;
};

}  // namespace engine
