#pragma once
// Registers the input components (the camera's pan and pinch gestures) by type name.
namespace engine {
void RegisterInputComponents();
}
