#pragma once
// Registers the trigger components by type name for templates and scenes:
// BoxArea, PolygonArea, TriggerBody, Rigidbody2D.
namespace engine {

/// Registers the physics components with the ComponentRegistry.
void RegisterPhysicsComponents();

}  // namespace engine
