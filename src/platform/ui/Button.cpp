#include "platform/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  // A listener may destroy the button; keep it alive until the last listener has run.
  auto keep = shared_from_this();
  onClick.Invoke();
}

}  // namespace engine
