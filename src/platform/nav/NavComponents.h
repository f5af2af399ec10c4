#pragma once
// Registers the path-finding components by type name for templates and scenes:
// NavGrid, PathAgent, PathRequester.
namespace engine {

/// Registers the path-finding components with the ComponentRegistry.
void RegisterNavComponents();

}  // namespace engine
