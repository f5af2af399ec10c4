/*
 * Tracks a press on a control and tints its graphic meanwhile. OnPointerDown opens the press, and
 * OnPointerUp or OnDisable closes it; both closing paths go through Untint, which restores the
 * colour saved at the start.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Node.h"
#include "platform/core/ReadContext.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(GetNode());
}

Graphic* Selectable::TargetGraphic() const {
  Node* n = targetGraphic.Get();
  if (!n) n = GetNode();
  return n ? n->GetComponent<Graphic>() : nullptr;
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (!IsInteractable()) return;
  pressed = true;
  // While a tint is still on, a second press must not save the tinted colour as the original.
  if (Graphic* g = TargetGraphic(); g && !tinted) {
    savedColor = g->color;
    tintColor = {savedColor.r * pressedColor.r, savedColor.g * pressedColor.g, savedColor.b * pressedColor.b,
                 savedColor.a * pressedColor.a};
    g->color = tintColor;
    tinted = g->Self();
  }
  OnPress(e);
}

void Selectable::OnPointerUp(PointerEventData& e) {
  bool was = pressed;
  pressed = false;
  Untint();
  // Only a press that was accepted gets its release, even if the control stopped being
  // interactable meanwhile.
  if (was) OnRelease(e);
}

void Selectable::Untint() {
  // Someone who recoloured the graphic during the press wins over our saved colour.
  if (auto* g = static_cast<Graphic*>(tinted.Get()); g && g->color == tintColor) g->color = savedColor;
  tinted.Reset();
}

void Selectable::OnDisable() {
  // Clearing this makes a later pointer-up skip OnRelease; subclasses get Disabled instead.
  pressed = false;
  Untint();
  Disabled();
}

void Selectable::Read(const nlohmann::json& fields, ReadContext& ctx) {
  ctx.Get(fields, "interactable", interactable);
  ctx.GetNode(fields, "targetGraphic", targetGraphic);
  ctx.Get(fields, "pressedColor", pressedColor);
}

}  // namespace engine
