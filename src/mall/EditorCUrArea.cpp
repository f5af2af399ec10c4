/*
 * Fills one plot with furniture pieces, one node per entry of the layout filed under the shop
 * kind's name. At start the plot either restores the shop stored for its place or listens for a
 * purchase; both ways end in the same layout step. A tap publishes the plot's place and shop to
 * the market manager, and then a panel is opened for it.
 */
#include "mall/EditorCUrArea.h"

#include "content/MarketMgr.h"
#include "game/EnumField.h"
#include "game/EnumText.h"
#include "game/MesCallBack.h"
#include "mall/CreateCurArea.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/core/ReadContext.h"
#include "platform/core/Template.h"
#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"

void EditorCUrArea::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  ctx.Get(fields, "itemChild", itemChild);
  ctx.GetNode(fields, "itemParent", itemParent);
  ReadEnumField(fields, ctx, "floorInfo", floorInfo, "floor");
  ReadEnumField(fields, ctx, "floorPos", floorPos, "side");
}

void EditorCUrArea::Start() {
  curShopName = ShopsTypeEnum::None;
  int stored = engine::PrefStore::Shared().GetInt(PlayerPrefsKeys::PlotKey(ToString(floorInfo), ToString(floorPos)), 0);
  if (stored != 0) {
    InitializeHome(static_cast<ShopsTypeEnum>(stored));
  } else if (MesCallBack* hub = MesCallBack::Instance()) {
    // Only a plot without a stored shop subscribes, so selectToken stays -1 after a restore.
    selectToken =
        hub->selectShops.AddFor(Self<engine::Component>(),
                                [this](FloorInfoType f, FloorPosType p, ShopsTypeEnum k) { SelectCurArea(f, p, k); });
  }
}

void EditorCUrArea::SelectCurArea(FloorInfoType f, FloorPosType p, ShopsTypeEnum kind) {
  // The purchase event carries a floor and side, so a plot must drop those meant for other places.
  if (f == floorInfo && p == floorPos) InitializeHome(kind);
}

void EditorCUrArea::InitializeHome(ShopsTypeEnum kind) {
  if (kind == ShopsTypeEnum::None) return;
  curShopName = kind;
  MarketMgr* market = MarketMgr::Instance();
  // Without a manager, found is only a placeholder; the check below tests market before comparing
  // it.
  auto found = market ? market->marketDic.find(ToString(kind)) : decltype(market->marketDic.end()){};
  if (market && found != market->marketDic.end()) {
    std::string error;
    auto tmpl = engine::Template::Load(itemChild, &error);
    for (const auto& item : found->second) {
      engine::Node* piece = tmpl ? tmpl->Instantiate(itemParent.Get(), &error) : nullptr;
      if (!piece) {
        engine::Log::Error("EditorCUrArea: " + error);
        // The same template serves all pieces, so the first failure ends the loop and is logged
        // once.
        break;
      }
      piece->name = item->skinName;
      if (MarketMgr::SkinItemDataInfoInitData) MarketMgr::SkinItemDataInfoInitData(piece, item);
      // Pieces sharing a skinName leave only the last one in this map, while marketGO keeps them
      // all.
      marketObjectDic[item->skinName] = piece->Self();
      marketGO.push_back(piece->Self());
    }
  }
  if (selectToken >= 0)
    if (MesCallBack* hub = MesCallBack::Instance()) hub->selectShops.Remove(selectToken);
  selectToken = -1;
  loadFinished = true;
}

void EditorCUrArea::OnClickFloorPos() {
  engine::Log::Info("OnClickFloorPos -- " + GetNode()->name);
  if (MarketMgr* market = MarketMgr::Instance()) {
    market->curShopName = curShopName;
    market->floorInfo = floorInfo;
    market->floorPos = floorPos;
  }
  int panel = curShopName == ShopsTypeEnum::None ? CreateCurArea::StoreRecruitPanel : CreateCurArea::CurShopPanel;
  if (CreateCurArea::pushPanel) CreateCurArea::pushPanel(panel);
}
