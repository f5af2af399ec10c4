/*
 * Rebuilds the recruit list for the selected plot and runs the first-time tutorial over it.
 * RecruitShore drops the old entries, asks RecruitList which kinds fit the plot, and instantiates
 * and fills one entry for each. While the tutorial flag in the PrefStore is unset it then
 * schedules StartGuidance, which leaves only the first entry usable and points at its buy button.
 * Both work on itemsList, so the guidance needs a list that has been built.
 */
#include "ui/recruit/StoreRecruitMgr.h"

#include "ads/TGAEvent.h"
#include "content/MarketMgr.h"
#include "content/ShopsMgr.h"
#include "content/TableText.h"
#include "mall/CameraMove.h"
#include "mall/CreateHomeScene.h"
#include "people/GuidanceManager.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/core/ReadContext.h"
#include "platform/core/Template.h"
#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/recruit/RecruitList.h"

// A missing content node is reported as a content error because the entries have no other parent;
// a missing scrollRect is let pass, and StartGuidance then has no scrolling to stop.
void StoreRecruitMgr::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  if (auto* s = ctx.ComponentAt<engine::ScrollRect>(fields.value("scrollRect", std::string())))
    scrollRect = s->Self<engine::ScrollRect>();
  ctx.GetNode(fields, "content", content);
  if (!content) ctx.Fail("content", "must name the list's parent node");
  ctx.Get(fields, "item", item);
}

bool StoreRecruitMgr::IsCompletedEnterGameTutor() {
  return engine::PrefStore::Shared().GetInt(PlayerPrefsKeys::tutorEnterGame_1,
                                            PlayerPrefsKeys::tutorEnterGame_1Default) != 0;
}

void StoreRecruitMgr::RecruitShore() {
  for (auto& old : itemsList)
    if (old) engine::Destroy(old->GetNode());
  // Cleared before the checks below, so a build that stops early leaves no handles to the old
  // entries.
  itemsList.clear();
  auto* market = MarketMgr::Instance();
  auto* shops = ShopsMgr::Instance();
  engine::Node* parent = content.Get();
  if (!market || !shops || !parent) {
    engine::Log::Error("StoreRecruitMgr: no market layout, shop tables or list parent; the list stays empty");
    return;
  }
  std::string error;
  auto tmpl = engine::Template::Load(item, &error);
  if (!tmpl) {
    engine::Log::Error("StoreRecruitMgr: " + error);
    return;
  }
  // Depends on the plot side alone, so one figure serves the whole list: 2 for a half floor, 4 for
  // a whole one.
  const int clerks = RecruitList::ClerkFigure(market->floorPos);
  for (const std::string& key : RecruitList::KindsFor(market->floorPos, *shops, engine::PrefStore::Shared())) {
    engine::Node* n = tmpl->Instantiate(parent, &error);
    auto* entry = n ? n->GetComponent<StoreRecruitItem>() : nullptr;
    // A template without the component would fail for every kind, so the build ends here. Entries
    // already made stay, but the layout and the tutorial below are skipped.
    if (!entry) {
      engine::Log::Error("StoreRecruitMgr: entry template " + item + " gives no StoreRecruitItem: " + error);
      if (n) engine::DestroyImmediate(n);
      return;
    }
    // The entry's picture is the shop's own wall; its frame goes over it (StoreRecruitItem).
    entry->Init(key, "images/" + key + "/" + key + "_beijingban", clerks);
    // Kept even when Init returned false: the row stays visible but cannot be bought.
    itemsList.push_back(entry->Self<StoreRecruitItem>());
  }
  // Places the rows at once, so the buy button is in position when the guidance points at it 0.2
  // seconds later.
  if (auto* layout = parent->GetComponent<engine::VerticalLayoutGroup>()) layout->LayoutNow();
  if (!IsCompletedEnterGameTutor()) Invoke([this] { StartGuidance(); }, 0.2);
}

void StoreRecruitMgr::StartGuidance() {
  // Returns before the flag is stored, so with an empty list the step is still due at the next
  // opening.
  if (itemsList.empty() || !itemsList.front()) return;
  if (auto* s = scrollRect.Get()) s->SetEnabled(false);
  // Starts at 1 to leave the first entry's button as the only one that can be pressed.
  for (size_t i = 1; i < itemsList.size(); ++i)
    if (auto* entry = itemsList[i].Get())
      if (auto* b = entry->buyShop.Get()) b->interactable = false;
  if (auto* home = CreateHomeScene::Instance())
    if (auto* g = home->guidanceMgr.Get()) {
      g->SetActive(true);
      StoreRecruitItem* first = itemsList.front().Get();
      // Falls back to the whole entry when it has no buy button, so there is still a node to point
      // at.
      engine::Node* buy = first->buyShop ? first->buyShop->GetNode() : first->GetNode();
      if (GuidanceManager* guide = GuidanceManager::Register(g); guide && guide->GuidanceController)
        guide->GuidanceController->ApertureGuidance(buy, TableText(kGuidanceTextId, kGuidanceText));
    }
  // The panel already holds the camera, dragging included (CameraMove::HoldForPanel).
  if (engine::Node* parent = content.Get())
    if (auto* layout = parent->GetComponent<engine::VerticalLayoutGroup>()) layout->SetEnabled(false);
  // Stored when the step is shown, not when a shop is bought: a player who leaves without buying
  // does not see it again.
  engine::PrefStore::Shared().SetInt(PlayerPrefsKeys::tutorEnterGame_1, 1);
  TGAEvent::TrackEvent("TutorEnterGame_1", std::nullopt);
}
