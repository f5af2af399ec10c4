/*
 * Ties ten interactive UI classes to the names under which the ComponentRegistry knows them.
 */
#include "platform/ui/InteractiveUiComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RaycastPassArea.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace engine {

void RegisterInteractiveUiComponents() {
  // The name is a plain string, separate from the type, so renaming a class does not rename its
  // entry. A new component needs its header included above as well as a line here.
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
  ComponentRegistry::Register<Button>("Button");
  ComponentRegistry::Register<Slider>("Slider");
  ComponentRegistry::Register<InputField>("InputField");
  ComponentRegistry::Register<ScrollRect>("ScrollRect");
  ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
  ComponentRegistry::Register<RecyclingListView>("RecyclingListView");
  ComponentRegistry::Register<RaycastPassArea>("RaycastPassArea");
  ComponentRegistry::Register<RectMask>("RectMask");
}

}  // namespace engine
