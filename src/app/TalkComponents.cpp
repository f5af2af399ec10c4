#include "app/TalkComponents.h"

#include "people/SatisfactionSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "ui/satisfaction/SatisfactionItem.h"
#include "ui/satisfaction/SatisfactionListViewMgr.h"
#include "ui/satisfaction/SatisfactionMgr.h"

void RegisterTalkComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<SatisfactionSystem>("SatisfactionSystem");
  ComponentRegistry::Register<SatisfactionMgr>("SatisfactionMgr");
  ComponentRegistry::Register<SatisfactionListViewMgr>("SatisfactionListViewMgr");
  ComponentRegistry::Register<SatisfactionItem>("SatisfactionItem");
}
