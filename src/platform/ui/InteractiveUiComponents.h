#pragma once
// Start-up of the interactive part of the UI.

namespace engine {

/// Registers CanvasGroup, Button, Slider, InputField, ScrollRect, VerticalLayoutGroup, GridLayoutGroup and
/// RecyclingListView with the ComponentRegistry under their class names.
void RegisterInteractiveUiComponents();

}  // namespace engine
