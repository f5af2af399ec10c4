#pragma once
// What a body's components hear from trigger areas, and what an area's
// components hear from bodies. A component takes the event by deriving from
// the interface; only active, enabled components hear it.
//
// Every enter is followed by exactly one exit, whatever ends it: the body walks
// out, the area or the body is switched off or destroyed, or a layer change
// parts them. Exits, like enters, are sent only by the check after a fixed step,
// never from inside a destruction.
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

/// Hears its body leaving a trigger area.
class ITriggerExitHandler {
 public:
  virtual ~ITriggerExitHandler() = default;
  /// The body on this node is no longer inside the area. The area may have been switched off or
  /// destroyed (it then answers IsActiveAndEnabled() false, IsDestroyed() true, and Tag() still gives
  /// the tag it had). The handler may move or destroy the body or the area.
  virtual void OnTriggerExit(TriggerArea& area) = 0;
};

/// Hears a body entering the area on its node.
class IAreaEnterHandler {
 public:
  virtual ~IAreaEnterHandler() = default;
  /// The body came inside this node's area; heard after the body's own handlers. The handler may move or
  /// destroy the body or the area.
  virtual void OnBodyEnter(TriggerArea& area, TriggerBody& body) = 0;
};

/// Hears a body leaving the area on its node.
class IAreaExitHandler {
 public:
  virtual ~IAreaExitHandler() = default;
  /// The body is no longer inside this node's area; heard after the body's own handlers. The body may
  /// have been switched off or destroyed (a destroyed body has no node). The handler may move or
  /// destroy the body or the area.
  virtual void OnBodyExit(TriggerArea& area, TriggerBody& body) = 0;
};

}  // namespace engine
