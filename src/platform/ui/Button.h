#pragma once
// A button: a click on it calls its listeners while it is interactable. It
// darkens its target graphic while pressed.
#include <functional>

#include <nlohmann/json_fwd.hpp>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

/// A clickable control.
class Button : public Selectable, public IPointerClickHandler {
 public:
  /// Called on every click while the button is interactable.
  UiEvent<> onClick;

  /// Adds a click listener.
  void AddListener(std::function<void()> fn) { onClick.AddListener(std::move(fn)); }
  /// Removes every click listener.
  void RemoveAllListeners() { onClick.RemoveAllListeners(); }
  /// Calls the listeners when the button is interactable.
  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
