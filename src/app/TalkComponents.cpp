/*
 * Ties component classes from the people and ui folders to the text names under which the registry
 * holds them. It is one flat run of calls, none of which uses another's result.
 */
#include "app/TalkComponents.h"

#include "people/AnimationButton.h"
#include "people/GuidanceController.h"
#include "people/GuidanceManager.h"
#include "people/ModifyBlockRaycast.h"
#include "people/RoleDialogueWindow.h"
#include "people/SatisfactionSystem.h"
#include "people/SearchLight.h"
#include "platform/core/ComponentRegistry.h"
#include "ui/guidance/NoviceGuide.h"
#include "ui/satisfaction/SatisfactionItem.h"
#include "ui/satisfaction/SatisfactionListViewMgr.h"
#include "ui/satisfaction/SatisfactionMgr.h"

// Each string is independent of the class beside it: renaming a class in C++ leaves its registered
// name as it was. A further component needs its own line here to be registered by this call.
void RegisterTalkComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<SatisfactionSystem>("SatisfactionSystem");
  ComponentRegistry::Register<SatisfactionMgr>("SatisfactionMgr");
  ComponentRegistry::Register<SatisfactionListViewMgr>("SatisfactionListViewMgr");
  ComponentRegistry::Register<SatisfactionItem>("SatisfactionItem");
  ComponentRegistry::Register<RoleDialogueWindow>("RoleDialogueWindow");
  ComponentRegistry::Register<GuidanceManager>("GuidanceManager");
  ComponentRegistry::Register<GuidanceController>("GuidanceController");
  ComponentRegistry::Register<SearchLight>("SearchLight");
  ComponentRegistry::Register<ModifyBlockRaycast>("ModifyBlockRaycast");
  ComponentRegistry::Register<NoviceGuide>("NoviceGuide");
  ComponentRegistry::Register<AnimationButton>("AnimationButton");
}
