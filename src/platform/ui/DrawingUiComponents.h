#pragma once
// Start-up of the drawing part of the UI.

namespace engine {

/// Registers RectTransform, Canvas, Image and Text with the ComponentRegistry, plugs the canvases
/// into the frame renderer and installs the shared TextureCache as the picture source.
void RegisterDrawingUiComponents();

}  // namespace engine
