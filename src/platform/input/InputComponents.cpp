/*
 * Ties the names "PanGesture" and "PinchZoom" to their component types in the registry, one call
 * for both.
 */
#include "platform/input/InputComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/input/PanGesture.h"
#include "platform/input/PinchZoom.h"

namespace engine {

void RegisterInputComponents() {
  ComponentRegistry::Register<PanGesture>("PanGesture");
  ComponentRegistry::Register<PinchZoom>("PinchZoom");
}

}  // namespace engine
