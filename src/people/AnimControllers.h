#pragma once
// Registration of the figure and door controllers for templates.

/// Registers SkeletonAnimController, RoleAnimController and DoPlayAnimator with the ComponentRegistry.
void RegisterAnimControllers();
