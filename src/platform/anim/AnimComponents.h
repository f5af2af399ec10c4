#pragma once
// Registration of the animation facility's component types for templates.

namespace engine {

/// Registers SkeletonAnimation and Animator with the ComponentRegistry.
void RegisterAnimComponents();

}  // namespace engine
