#pragma once
// Registration of the render facility's component types for templates.

namespace engine {

/// Registers Camera and SpriteRenderer with the ComponentRegistry.
void RegisterRenderComponents();

}  // namespace engine
