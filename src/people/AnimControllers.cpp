/*
 * Registers three controllers under their class names, the strings templates must use; the call
 * has to come before a template naming one is built.
 */
#include "people/AnimControllers.h"

#include "people/DoPlayAnimator.h"
#include "people/RoleAnimController.h"
#include "people/SkeletonAnimController.h"
#include "platform/core/ComponentRegistry.h"

void RegisterAnimControllers() {
  engine::ComponentRegistry::Register<SkeletonAnimController>("SkeletonAnimController");
  engine::ComponentRegistry::Register<RoleAnimController>("RoleAnimController");
  engine::ComponentRegistry::Register<DoPlayAnimator>("DoPlayAnimator");
}
