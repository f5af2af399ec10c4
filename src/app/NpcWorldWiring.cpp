/*
 * Fills NpcWorld's static hooks and RoleDialogueWindow::hudAreas with callbacks, so code that
 * knows only those hooks can reach the shops, clock, tables, gold and HUD. The callbacks capture
 * nothing and look up their managers when called, so the wiring holds no pointer to them and may
 * run before they exist. Where a manager can be null, the callback gives a neutral answer instead:
 * a null node, an empty list, hour 0, no opening hours, or no action.
 */
#include "app/NpcWorldWiring.h"

#include "content/LanaguageManager.h"
#include "content/MarketMgr.h"
#include "content/ShopsMgr.h"
#include "mall/ClickSpeedUp.h"
#include "mall/CreateHomeScene.h"
#include "mall/GameTimeLineMgr.h"
#include "mall/GoldsSystem.h"
#include "mall/SetShopsOrder.h"
#include "people/BusList.h"
#include "people/NpcWorld.h"
#include "people/RoleDialogueWindow.h"
#include "people/SatisfactionSystem.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/GameRoot.h"
#include "ui/mainmenu/MainMenuPanel.h"

namespace {
// The street waypoint a shopper who crosses the bus stop walks to on the way out.
constexpr int kBusStopDetour = 8;

// The HUD's right-hand controls on the screen: the column (or its tab while it is slid out), the
// fast-forward button and the visitors' buttons while they are in.
std::vector<engine::Rect> HudControlAreas() {
  std::vector<engine::Rect> out;
  engine::Node* hudNode = engine::World::Get().FindPath("Canvas/MainMenuPanel");
  auto* hud = hudNode ? hudNode->GetComponent<MainMenuPanel>() : nullptr;
  engine::Canvas* canvas = engine::Canvas::Main();
  // A null hudNode leaves hud null as well, so the test of hud must come before hudNode is
  // dereferenced.
  if (!hud || !canvas || !hudNode->ActiveInHierarchy()) return out;
  auto add = [&](const char* path) {
    engine::Node* n = hudNode->Find(path);
    auto* rt = n && n->ActiveInHierarchy() ? n->GetComponent<engine::RectTransform>() : nullptr;
    // A control that is missing, inactive or has no RectTransform adds no area, so the list can be
    // shorter than the number of calls.
    if (!rt) return;
    const engine::Rect r = rt->CanvasRect();
    // Canvas y runs upwards and screen y downwards, so the rect's upper edge, y + h, gives the
    // screen corner. At scale 2 a rect at (100, 50) sized 80 by 40 is converted from (100, 90) and
    // becomes 160 by 80 pixels.
    const engine::Vec2 topLeft = canvas->CanvasToScreen({r.x, r.y + r.h});
    const float s = canvas->ScaleFactor();
    out.push_back({topLeft.x, topLeft.y, r.w * s, r.h * s});
  };
  add(hud->isRightViewMove ? "IconPanel/RightViewPanel/RightViewBG" : "IconPanel/RightViewPanel/RightViewMoveBtn");
  add("IconPanel/ClickSpeedUp");
  if (hud->fupoButtonIn) add("IconPanel/fupoGo");
  if (hud->lvxingtuanButtonIn) add("IconPanel/lvxingtuanGo");
  return out;
}
}  // namespace

void WireNpcWorld() {
  NpcWorld::shops = [] {
    std::vector<INpcShop*> out;
    for (const auto& h : SetShopsOrder::ShopsOrder())
      if (SetShopsOrder* s = h.Get()) out.push_back(s);
    return out;
  };
  NpcWorld::startPos = []() -> engine::Node* {
    CreateHomeScene* home = CreateHomeScene::Instance();
    return home ? home->startPos.Get() : nullptr;
  };
  NpcWorld::elevatorPos = [](int floor) -> engine::Node* {
    CreateHomeScene* home = CreateHomeScene::Instance();
    // Floors index the list from 0: with three entries 0 to 2 are accepted, and -1 or 3 gives
    // null. The size is cast to int so that the comparison stays signed.
    if (!home || floor < 0 || floor >= static_cast<int>(home->elevatorPos.size())) return nullptr;
    return home->elevatorPos[floor].Get();
  };
  NpcWorld::areaInitOver = [] {
    CreateHomeScene* home = CreateHomeScene::Instance();
    return home && home->areaInitOver;
  };
  NpcWorld::hour = [] {
    GameTimeLineMgr* clock = GameTimeLineMgr::Instance();
    // A caller cannot tell a missing clock from hour 0.
    return clock ? clock->hours : 0;
  };
  NpcWorld::fastForward = [] {
    ClickSpeedUp* button = ClickSpeedUp::Current();
    // The flag reads inverted: fast-forward is on while the button is not up, and off when there
    // is no button.
    return button && !button->isUp;
  };
  NpcWorld::hours = [](ShopsTypeEnum kind) -> std::optional<ShopHours> {
    ShopsMgr* mgr = ShopsMgr::Instance();
    if (!mgr || !mgr->ShopDefaultConfigDic) return std::nullopt;
    // A shop kind without a table row gives nullopt, the same answer as a table that is not there
    // yet, so callers need only one check.
    auto it = mgr->ShopDefaultConfigDic->find(kind);
    if (it == mgr->ShopDefaultConfigDic->end()) return std::nullopt;
    return ShopHours{kind, it->second.startBusinessTime, it->second.endBusinessTime};
  };
  NpcWorld::customerSkeletons = [] {
    std::vector<std::string> out;
    if (ShopsMgr* mgr = ShopsMgr::Instance())
      for (const CustomerSpine& row : mgr->_customerSpine) out.push_back(mgr->GetCustomerValue(row.SpineName));
    return out;
  };
  NpcWorld::clerkSkeleton = [](ShopsTypeEnum kind) -> std::string {
    ShopsMgr* mgr = ShopsMgr::Instance();
    // Kinds count from 1 and rows from 0: kind 1 reads row 0, while kind 0 becomes -1 and returns
    // an empty string.
    const int row = static_cast<int>(kind) - 1;
    if (!mgr || row < 0 || row >= static_cast<int>(mgr->_spineAnimation.size())) return {};
    return mgr->GetLocalizedValue(mgr->_spineAnimation[row].SpineName);
  };
  NpcWorld::animEntry = [](int index) -> std::string {
    ShopsMgr* mgr = ShopsMgr::Instance();
    return mgr ? mgr->GetClerkSpineAnimListValue(index) : std::string();
  };
  NpcWorld::localized = [](const std::string& key) -> std::string {
    LanaguageManager* lang = LanaguageManager::Instance();
    // Without a language manager the key itself comes back, so the caller still has a text to
    // show.
    return lang ? lang->GetLocalizedValue(key) : key;
  };
  NpcWorld::settle = [](int amount) { GoldsSystem::instance().SettlementMonetary(amount); };
  NpcWorld::floatAmount = [](int amount) {
    if (GameRoot* root = GameRoot::Instance()) root->DiamondFrame(amount);
  };
  NpcWorld::selectedShop = [] {
    SelectedShop sel;
    if (MarketMgr* market = MarketMgr::Instance()) {
      sel.curShopName = market->curShopName;
      sel.floorInfo = market->floorInfo;
      sel.floorPos = market->floorPos;
    }
    return sel;
  };
  NpcWorld::comment = [](const std::string& text, const std::string& who) {
    if (SatisfactionSystem* sat = SatisfactionSystem::Instance())
      sat->GoodOrBadSatis(SatisfactionEnum::GoodComment, text, who);
  };
  NpcWorld::bubble = [](engine::Node* window, const std::string& text, engine::Node* speaker) {
    if (auto* bubble = window ? window->GetComponent<RoleDialogueWindow>() : nullptr) bubble->setUp(text, speaker);
  };
  NpcWorld::busStopWaypoint = [] { return BusList::Waypoint(kBusStopDetour); };
  RoleDialogueWindow::hudAreas = HudControlAreas;
}
