/*
 * Opening builds one grid entry per furniture model of the shop kind, sums the shop's figures from
 * the stored levels into the view's fields and the store, then selects an entry and draws the
 * labels from those fields. Item levels are not held in the view: SelectedLevel reads them from
 * the preference store under the plot key, so a new level has to be stored before the button or
 * the price is worked out again. An upgrade takes the gold first, then stores the level, adds to
 * the sums and tells the hub. Demolishing runs from the recovery sheet's confirmation to the
 * tapped plot.
 */
#include "mall/FurnitureViewMgr.h"

#include <algorithm>
#include <cmath>

#include "ads/TGAEvent.h"
#include "content/LanaguageManager.h"
#include "content/MarketMgr.h"
#include "content/ShopsMgr.h"
#include "content/TableText.h"
#include "game/MesCallBack.h"
#include "game/Saturating.h"
#include "mall/AffordableLook.h"
#include "mall/CreateCurArea.h"
#include "mall/CreateHomeScene.h"
#include "mall/GoldsSystem.h"
#include "mall/SetShopsOrder.h"
#include "mall/ShopFigures.h"
#include "mall/ShopRecoverySheet.h"
#include "people/BaseStaticAnim.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/core/ReadContext.h"
#include "platform/core/Template.h"
#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/UIManager.h"

namespace {

// Labels are optional: an unset node, or one without a Text, is skipped, so callers pass their
// labels unchecked.
void SetText(const engine::Handle<engine::Node>& node, const std::string& text) {
  if (!node) return;
  if (auto* t = node->GetComponent<engine::Text>()) t->text = text;
}

// The text of an id in the player's language; "" when no row has it.
std::string Localized(const std::string& id) {
  LanaguageManager* texts = LanaguageManager::Instance();
  if (!texts) return "";
  const std::string& text = texts->GetLocalizedValue(id);
  // An unknown id comes back as missingTextString. Turning it into "" lets callers test empty()
  // and choose their own fallback.
  return text == texts->missingTextString ? std::string() : text;
}

// Rounds to the nearest whole percent: 2 of 3 is 66.67, plus 0.5 and floored gives "67%". A total
// of 0 gives "0%" without dividing.
std::string Percent(float done, float total) {
  const int pct = total > 0 ? static_cast<int>(std::floor(done / total * 100.f + 0.5f)) : 0;
  return std::to_string(pct) + "%";
}

}  // namespace

void FurnitureViewMgr::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  ctx.GetNode(fields, "content", content);
  ctx.Get(fields, "item", item);
  ctx.GetNode(fields, "titleimg", titleimg);
  ctx.GetNode(fields, "TitleText", TitleText);
  ctx.GetNode(fields, "curShopMoneyNumText", curShopMoneyNumText);
  ctx.GetNode(fields, "consumptionText", consumptionText);
  ctx.GetNode(fields, "CostPriceText", CostPriceText);
  ctx.GetNode(fields, "BusinessHoursText", BusinessHoursText);
  ctx.GetNode(fields, "completionDegreeText", completionDegreeText);
  ctx.GetNode(fields, "IncreaseRevenue", IncreaseRevenue);
  ctx.GetNode(fields, "clerkInfoGO", clerkInfoGO);
  ctx.GetNode(fields, "furnitureInfoGO", furnitureInfoGO);
  ctx.GetNode(fields, "CuritemUp", CuritemUp);
  ctx.GetNode(fields, "NextLevelText", NextLevelText);
  ctx.GetNode(fields, "MaxLabel", MaxLabel);
  ctx.GetNode(fields, "RecoveryShopButton", RecoveryShopButton);
  ctx.GetNode(fields, "recoverySheet", recoverySheet);
}

void FurnitureViewMgr::OnAwake() {
  auto* b = RecoveryShopButton ? RecoveryShopButton->GetComponent<engine::Button>() : nullptr;
  if (!b) return;
  // The listener holds a handle, not a bare pointer. It is tested at the tap and again in the
  // ButtonShiny callback, so neither step uses a view that is gone.
  engine::Handle<FurnitureViewMgr> self = Self<FurnitureViewMgr>();
  b->AddListener([self] {
    if (self)
      BaseStaticAnim::ButtonShiny(self->GetNode(), [self] {
        if (self) self->AskRecoveryShop();
      });
  });
}

// Gives nullptr both when the node is unset and when it carries no ShopRecoverySheet;
// AskRecoveryShop treats the two alike.
ShopRecoverySheet* FurnitureViewMgr::RecoverySheet() const {
  return recoverySheet ? recoverySheet->GetComponent<ShopRecoverySheet>() : nullptr;
}

std::string FurnitureViewMgr::RecoveryMessage() const {
  int upgrades = 0;
  // Only levels above the starting one count as upgrades: a stored level of 4 with a StartGive of
  // 1 adds 3. A stored level below StartGive adds 0 instead of lowering the total.
  for (const FurnitureModel& m : ShopFurniture)
    upgrades += std::max(0, ShopFigures::StoredLevel(PlotKey(), m) - m.StartGive);
  // A shop kind without a text in the player's language is named by its key.
  std::string name = Localized(ToString(shopType));
  return Format("RecoverBody", {name.empty() ? ToString(shopType) : name, std::to_string(upgrades)});
}

void FurnitureViewMgr::AskRecoveryShop() {
  // A shop, its upgrades and its ledger go for good: never without asking.
  ShopRecoverySheet* sheet = RecoverySheet();
  if (!sheet) {
    engine::Log::Error("FurnitureViewMgr: the shop panel has no recovery sheet; the shop stays");
    return;
  }
  engine::Handle<FurnitureViewMgr> self = Self<FurnitureViewMgr>();
  // The message is built at the moment of asking, so it counts the upgrades stored by then.
  // Nothing is removed here; that happens only in the callback given to the sheet, and only if the
  // view still exists.
  sheet->Show(RecoveryMessage(), [self] {
    if (self) self->RecoveryShop();
  });
}

void FurnitureViewMgr::Update() {
  // ShowUpButton hides the button at the top level, so there is no price to compare while it is
  // inactive.
  if (!CuritemUp || !CuritemUp->ActiveSelf()) return;
  const int price = NextPrice();
  // Checked on every update because the gold can change while the view is open. A price of 0 is a
  // real price; only -1 means there is nothing to buy.
  if (price >= 0) ShowAffordable(CuritemUp.Get(), GoldsSystem::instance().IsGoldEnough(price));
}

// The price of a step is held by the level being left: an item at level 2 pays
// Furniture[2].UpgradePrice to reach level 3. OnClickCurItemUp spends from the same entry, so the
// greyed look and the purchase agree.
int FurnitureViewMgr::NextPrice() const {
  if (curClickItemIndex < 0 || curClickItemIndex >= static_cast<int>(ShopFurniture.size())) return -1;
  const FurnitureModel& m = ShopFurniture[curClickItemIndex];
  const int level = SelectedLevel();
  if (level >= ShopFigures::TopLevel(m) || level >= static_cast<int>(m.Furniture.size())) return -1;
  return m.Furniture[level].UpgradePrice;
}

void FurnitureViewMgr::RecoveryShop() {
  // The plot comes from the market layout's current selection, not from this view's floorInfo and
  // floorPos. Without one, the error is logged and the panel still closes below.
  MarketMgr* market = MarketMgr::Instance();
  if (CreateCurArea* plot = market ? market->curCreateCurArea.Get() : nullptr)
    plot->RecoveryShop();
  else
    engine::Log::Error("FurnitureViewMgr: no tapped plot to recover; the shop stays");
  // The shop panel is the top panel while its view is shown: it closes as its close button closes it.
  UIManager& ui = UIManager::Instance();
  // The top of the stack is compared by name first, so another panel lying over the shop panel is
  // not closed in its place.
  const std::vector<std::string> stack = ui.StackNames();
  if (!stack.empty() && stack.back() == ToString(UIPanelType::CurShop))
    if (BasePanel* top = ui.Top()) top->RequestClose();
}

std::string FurnitureViewMgr::Format(const std::string& key, const std::vector<std::string>& args) {
  std::string text = Localized(key);
  // A missing text becomes the key followed by one mark per argument, so the values stay visible:
  // "RecoverBody" with two arguments starts as "RecoverBody {0} {1}" and is then filled like a
  // normal text.
  if (text.empty()) {
    text = key;
    for (size_t i = 0; i < args.size(); ++i) text += " {" + std::to_string(i) + "}";
  }
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    // The search resumes behind the inserted argument. An argument that contains its own mark
    // would otherwise be replaced again without end.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + args[i].size()))
      text.replace(at, mark.size(), args[i]);
  }
  return text;
}

// Built from floorInfo and floorPos, so both must be set before anything is read or stored for the
// plot; Open assigns them before its first use of the key.
std::string FurnitureViewMgr::PlotKey() const {
  return ShopFigures::PlotKey(floorInfo, floorPos);
}

// Reads the store at each call, so it shows a new level as soon as OnClickCurItemUp has written
// it. An index outside the list gives 0.
int FurnitureViewMgr::SelectedLevel() const {
  if (curClickItemIndex < 0 || curClickItemIndex >= static_cast<int>(ShopFurniture.size())) return 0;
  return ShopFigures::StoredLevel(PlotKey(), ShopFurniture[curClickItemIndex]);
}

void FurnitureViewMgr::CurShopModel() {
  MarketMgr* market = MarketMgr::Instance();
  if (!market) {
    engine::Log::Error("FurnitureViewMgr: no market layout manager holds the tapped plot");
    return;
  }
  Open(market->floorInfo, market->floorPos, market->curShopName);
}

void FurnitureViewMgr::Open(FloorInfoType f, FloorPosType p, ShopsTypeEnum kind) {
  // The card labels are found by path below their cards at each opening. A label that is not found
  // keeps its earlier handle, and SetText skips it if that is unset.
  if (clerkInfoGO) {
    if (engine::Node* n = clerkInfoGO->Find("ClerkBG/ClerkName/ClerkNameText")) clerkNameText = n->Self();
    if (engine::Node* n = clerkInfoGO->Find("ClerkNumText")) clerkNumText = n->Self();
    if (engine::Node* n = clerkInfoGO->Find("ClerkMoneyText")) clerkMoneyText = n->Self();
  }
  if (furnitureInfoGO) {
    if (engine::Node* n = furnitureInfoGO->Find("FurnitureStateText")) furnitureStateText = n->Self();
    if (engine::Node* n = furnitureInfoGO->Find("FurnitureProfitText")) furnitureProfitText = n->Self();
  }
  SetText(curShopMoneyNumText, "");
  shopType = kind;
  floorInfo = f;
  floorPos = p;
  // The entries of the previous opening go first; otherwise a second opening would add its entries
  // behind the old ones.
  for (auto& entry : furnitureItems)
    if (entry) engine::Destroy(entry->GetNode());
  furnitureItems.clear();
  // A view opened again lays its new entries out again before the switch-off below.
  if (auto* grid = GridLayout()) grid->SetEnabled(true);
  ShopFurniture = ShopFigures::ModelsOf(kind);
  const std::string plot = PlotKey();
  engine::Node* parent = content ? content.Get() : GetNode();
  std::string error;
  // The template is loaded once and instantiated per item. With an empty path or a failed load,
  // each item gets a bare node below, so furnitureItems still lines up with ShopFurniture.
  auto entryTemplate = item.empty() ? nullptr : engine::Template::Load(item, &error);
  if (!item.empty() && !entryTemplate) engine::Log::Error("FurnitureViewMgr: grid entry " + item + ": " + error);
  for (int i = 0; i < static_cast<int>(ShopFurniture.size()); ++i) {
    const FurnitureModel& m = ShopFurniture[i];
    engine::Node* node = entryTemplate ? entryTemplate->Instantiate(parent, &error) : nullptr;
    if (!node) {
      node = engine::Node::Create(m.FurnitureID);
      node->SetParent(parent);
      // Under a UI parent a bare entry still takes its place in the grid.
      if (parent->GetComponent<engine::RectTransform>()) node->AddComponent<engine::RectTransform>();
    }
    node->name = m.FurnitureID;
    // The template may already carry a FurnitureItem; one is added only where it is absent, as on
    // a bare node.
    auto* entry = node->GetComponent<FurnitureItem>();
    if (!entry) entry = node->AddComponent<FurnitureItem>();
    if (auto* button = node->GetComponent<engine::Button>()) {
      engine::Handle<FurnitureItem> h = entry->Self<FurnitureItem>();
      button->AddListener([h] {
        if (h) h->OnClickFurnitureItem();
      });
    }
    const int level = ShopFigures::StoredLevel(plot, m);
    // Init needs a level entry to draw, so an item without any is left unfilled. Its index is
    // still set on the next line, because UpdateInitImage finds the selected entry by comparing
    // it.
    if (!m.Furniture.empty()) entry->Init(m.Furniture[level], ToString(kind), level, i, m.FurnitureID);
    entry->index = i;
    furnitureItems.push_back(entry->Self<FurnitureItem>());
  }
  // The figures are summed afresh from the stored levels and written back, so the stored totals
  // that later upgrades add to start out matching the levels.
  const ShopFigures sums = ShopFigures::Sum(plot, ShopFurniture);
  perHoursAddGolds = sums.perCustomer;
  ConstPriceNum = sums.costPrice;
  curCompletionDegree = sums.completion;
  completionDegreeTotal = sums.completionTotal;
  sums.Store(plot);
  engine::Log::Info("furnitureaview: " + std::to_string(perHoursAddGolds));
  // The selection survives reopening, but the new shop kind may have fewer items: index 5 in a
  // list of 4 falls back to 0. With an empty list Select returns at once.
  if (curClickItemIndex >= static_cast<int>(ShopFurniture.size())) curClickItemIndex = 0;
  Select(curClickItemIndex);
  RefreshLabels();
  // A call still pending from an earlier opening is dropped. It would switch the grid off before
  // the new entries had their full delay to be laid out.
  CancelInvoke(initImageCall);
  initImageCall = Invoke([this] { InvokeInitImage(); }, kInitImageDelay);
}

engine::GridLayoutGroup* FurnitureViewMgr::GridLayout() const {
  return content ? content->GetComponent<engine::GridLayoutGroup>() : nullptr;
}

void FurnitureViewMgr::InvokeInitImage() {
  if (auto* grid = GridLayout()) grid->SetEnabled(false);
  UpdateInitImage();
}

void FurnitureViewMgr::UpdateInitImage() {
  // Redraws all living entries, not just two, so the earlier selection shrinks without having to
  // be remembered.
  for (auto& entry : furnitureItems)
    if (entry) entry->InitImage(entry->index == curClickItemIndex);
}

void FurnitureViewMgr::RefreshLabels() {
  // Draws from the view's fields, so callers update these first. Only the shop balance is read
  // from the store here, as 0 when nothing is stored.
  std::string title = Localized(ToString(shopType));
  SetText(TitleText, title.empty() ? ToString(shopType) : title);
  if (auto* plate = titleimg ? titleimg->GetComponent<engine::Image>() : nullptr)
    plate->sprite = "images/TitleShopImg/" + ToString(shopType);
  SetText(completionDegreeText, Format("DegreeOfShop", {Percent(curCompletionDegree, completionDegreeTotal)}));
  SetText(curShopMoneyNumText, FormatText(TableText("ShopBalance", "店铺资金 {0}"),
                                          std::to_string(engine::PrefStore::Shared().GetInt(
                                              PlayerPrefsKeys::ShopDefaultMoneyKey(ToString(shopType)), 0))));
  SetText(consumptionText, Format("consumptionText", {std::to_string(perHoursAddGolds)}));
  SetText(CostPriceText, Format("CostPriceNum", {std::to_string(ConstPriceNum)}));
  if (ShopsMgr* tables = ShopsMgr::Instance(); tables && tables->ShopDefaultConfigDic) {
    auto it = tables->ShopDefaultConfigDic->find(shopType);
    if (it != tables->ShopDefaultConfigDic->end())
      SetText(BusinessHoursText, Format("BusinessHours", {std::to_string(it->second.startBusinessTime),
                                                          std::to_string(it->second.endBusinessTime)}));
  }
}

void FurnitureViewMgr::ShowUpButton() {
  if (!CuritemUp) return;
  const bool below = curClickItemIndex >= 0 && curClickItemIndex < static_cast<int>(ShopFurniture.size()) &&
                     SelectedLevel() < ShopFigures::TopLevel(ShopFurniture[curClickItemIndex]);
  CuritemUp->SetActive(below);
  if (MaxLabel) MaxLabel->SetActive(!below);
}

void FurnitureViewMgr::Select(int index) {
  // An invalid index leaves the previous selection and card as they are.
  if (index < 0 || index >= static_cast<int>(ShopFurniture.size())) return;
  // Set before the calls below, which take the item from curClickItemIndex and not from the
  // parameter.
  curClickItemIndex = index;
  ShowUpButton();
  RightViewStateInfo(SelectedLevel(), ShopFurniture[index].ViewStateEnum);
  UpdateInitImage();
}

void FurnitureViewMgr::RightViewStateInfo(int level, RightViewStateEnum state) {
  if (curClickItemIndex < 0 || curClickItemIndex >= static_cast<int>(ShopFurniture.size())) return;
  const FurnitureModel& m = ShopFurniture[curClickItemIndex];
  if (m.Furniture.empty()) return;
  // Both cards are hidden first, so switching between a clerk and a furniture item leaves just the
  // fitting one visible.
  if (clerkInfoGO) clerkInfoGO->SetActive(false);
  if (furnitureInfoGO) furnitureInfoGO->SetActive(false);
  const Furniture& lv = m.Furniture[level];
  cardPicture = "images/" + ToString(shopType) + "/" + lv.FurnitureImg;
  if (state == RightViewStateEnum::ClerkInfo) {
    if (clerkInfoGO) clerkInfoGO->SetActive(true);
    SetText(clerkNameText, Localized(m.FurnitureID));
    SetText(clerkNumText, Format("ClerkNumText", {std::to_string(level), std::to_string(m.ClerkNpcNum)}));
    // Shown without its sign: a revenue of -8 reads 8.
    SetText(clerkMoneyText, Format("ClerkMoneyText", {std::to_string(std::abs(lv.IncreaseRevenue))}));
  } else {
    if (furnitureInfoGO) furnitureInfoGO->SetActive(true);
    // The sheets hold a text id here: the card shows its text in the player's language.
    std::string describe = Localized(m.FurnitureDescribe);
    if (describe.empty()) describe = m.FurnitureDescribe;
    SetText(furnitureStateText, Format("FurnitureStateText", {std::to_string(level), describe}));
    // The card shows the total gained so far, not this level's share: with revenues 0, 5 and 7,
    // level 2 shows 12.
    int profit = 0;
    for (int i = 0; i <= level; ++i) profit += m.Furniture[i].IncreaseRevenue;
    SetText(furnitureProfitText, Format("FurnitureProfitText", {std::to_string(profit)}));
  }
  // The price and gain of the next level; at the top level the card says MAX instead.
  const bool top = level >= ShopFigures::TopLevel(m) || level + 1 >= static_cast<int>(m.Furniture.size());
  const std::string max = TableText("ShopUpgradeMax", "已满级");
  // This label carries the price, despite its name. The price comes from the current level's
  // entry, while the gain in the next label comes from the entry after it.
  SetText(IncreaseRevenue, top ? max : std::to_string(lv.UpgradePrice));
  SetText(NextLevelText, top ? std::string()
                             : FormatText(TableText("ShopUpgradeNext", "下一级：每位顾客 +{0}"),
                                          std::to_string(std::abs(m.Furniture[level + 1].IncreaseRevenue))));
}

void FurnitureViewMgr::OnClickCurItemUp() {
  if (curClickItemIndex < 0 || curClickItemIndex >= static_cast<int>(ShopFurniture.size())) return;
  const FurnitureModel& m = ShopFurniture[curClickItemIndex];
  const int level = SelectedLevel();
  // At the top level there is no next level to buy: nothing is spent and nothing changes.
  if (level >= ShopFigures::TopLevel(m)) {
    ShowUpButton();
    return;
  }
  // CostMonetary both checks and deducts. On false the balance is untouched, the tip is shown and
  // no level is stored.
  if (!GoldsSystem::instance().CostMonetary(m.Furniture[level].UpgradePrice)) {
    if (CreateHomeScene* home = CreateHomeScene::Instance()) home->ShowTip(2);
    return;
  }
  engine::PrefStore& store = engine::PrefStore::Shared();
  const std::string plot = PlotKey();
  store.SetString(PlayerPrefsKeys::FurnitureSpriteKey(m.Furniture[level].FurnitureImg),
                  m.Furniture[level].FurnitureImg);
  const int next = level + 1;
  // Must come before ShowUpButton, which reads the level back from the store; in the other order
  // the button would still show after the last upgrade.
  store.SetInt(PlayerPrefsKeys::FurnitureLevelKey(plot, m.FurnitureID), next);
  ShowUpButton();
  if (curClickItemIndex < static_cast<int>(furnitureItems.size()) && furnitureItems[curClickItemIndex])
    furnitureItems[curClickItemIndex]->Init(m.Furniture[next], ToString(shopType), next, curClickItemIndex,
                                            m.FurnitureID);
  RightViewStateInfo(next, m.ViewStateEnum);
  // Each upgrade counts as one step of completion, added to the stored value.
  curCompletionDegree = store.GetFloat(PlayerPrefsKeys::CurCompletionDegreeKey(plot), 0) + 1;
  store.SetFloat(PlayerPrefsKeys::CurCompletionDegreeKey(plot), curCompletionDegree);
  // Only the new level's own amounts are added, since the earlier levels are already in the sums:
  // 12 with a new revenue of 5 becomes 17. Saturating::Add is used in place of a plain sum that
  // could overflow.
  perHoursAddGolds = Saturating::Add(perHoursAddGolds, m.Furniture[next].IncreaseRevenue);
  ConstPriceNum = Saturating::Add(ConstPriceNum, m.Furniture[next].CostPrice);
  SetShopsOrder::allShopIncrease = Saturating::Add(SetShopsOrder::allShopIncrease, m.Furniture[next].IncreaseRevenue);
  store.SetInt(PlayerPrefsKeys::PerHoursAddGoldsKey(plot), perHoursAddGolds);
  store.SetInt(PlayerPrefsKeys::ConstPriceNumKey(plot), ConstPriceNum);
  RefreshLabels();
  // The hub is told last, when the level and the totals are already stored for listeners that read
  // them.
  if (MesCallBack* hub = MesCallBack::Instance())
    hub->FurnUpChange(floorInfo, floorPos, m.FurnitureID, next, m.FurnCount);
  TGAEvent::TrackEvent("SelectShopInfo", EventProps{{"floorInfo", EnumName{ToString(floorInfo)}},
                                                    {"floorPos", EnumName{ToString(floorPos)}},
                                                    {"FurnitureID", m.FurnitureID},
                                                    {"level", next}});
}
