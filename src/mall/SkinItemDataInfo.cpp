/*
 * Dresses a layout node with the picture chosen for its slot and keeps that choice in the
 * preference store. Install hooks InitData into MarketMgr, which passes in a node and its layout
 * entry; InitData must run before SetFurniture, since it sets the slot name used as the preference
 * key and the entry whose folder is put before picture names. SetFurniture saves a new choice and
 * ends in RefreshData, which derives the state fields from the sprite and the store. Layout
 * entries are held by shared pointer, so writes to them are seen by their other holders.
 */
#include "mall/SkinItemDataInfo.h"

#include "content/MarketMgr.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/core/Node.h"
#include "platform/log/Log.h"
#include "platform/physics/PolygonArea.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/PrefStore.h"

int SkinItemDataInfo::OrderFor(const std::string& skinName, int orderLayer) {
  // The board test comes first, so a name containing both words draws at kBoardOrder.
  if (skinName.find("beijingban") != std::string::npos) return kBoardOrder;
  if (skinName.find("kuangjia") != std::string::npos) return kFrameOrder;
  return orderLayer;
}

void SkinItemDataInfo::InitData(const std::shared_ptr<SkinsItem>& item) {
  if (!item) return;
  engine::PrefStore& store = engine::PrefStore::Shared();
  defaultItemName = item->skinName;
  const std::string chosen = store.GetString(PlayerPrefsKeys::FurnitureSpriteKey(item->skinName), item->skinName);
  currentItemName = chosen;
  engine::Log::Info("SkinItemDataInfo: " + chosen);
  // The slot's own entry is the fallback when there is no market or it has no entry for the chosen
  // picture.
  skinItem = item;
  if (MarketMgr* market = MarketMgr::Instance())
    if (auto entry = market->GetFurnitureByName(chosen)) {
      // Whether the piece can be clicked belongs to the slot, so the chosen picture's entry takes
      // it over from the slot's entry.
      entry->canClick = item->canClick;
      skinItem = entry;
    }
  auto* sprite = GetNode()->GetComponent<engine::SpriteRenderer>();
  if (!sprite) sprite = GetNode()->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = skinItem->imagePath + chosen;
  itemPos = skinItem->localPostion;
  GetNode()->SetLocalPosition(itemPos);
  engine::Log::Info(chosen + "   :itemPos:  " + std::to_string(itemPos.x) + "     " + std::to_string(itemPos.y));
  itemLayerID = skinItem->orderLayer;
  if (item->skinName.find("kuangjia") != std::string::npos) {
    auto* area = GetNode()->GetComponent<engine::PolygonArea>();
    if (!area) area = GetNode()->AddComponent<engine::PolygonArea>();
    // Read after the picture and position are set, so the rectangle belongs to what is now shown.
    // The points are offsets from the node: a left edge at 2 with the node at 5 gives x0 = -3, and
    // a width of 6 puts the right edge at 3.
    const engine::Rect r = sprite->WorldRect();
    const engine::Vec3 at = GetNode()->WorldPosition();
    const float x0 = r.x - at.x, y0 = r.y - at.y;
    area->SetPoints({{x0, y0}, {x0 + r.w, y0}, {x0 + r.w, y0 + r.h}, {x0, y0 + r.h}});
    skinItem->orderLayer = kFrameOrder;
  }
  sprite->sortingOrder = OrderFor(item->skinName, skinItem->orderLayer);
}

void SkinItemDataInfo::SetFurniture(const std::string& spriteName) {
  auto* sprite = GetNode()->GetComponent<engine::SpriteRenderer>();
  // Without a picture on show nothing is changed or stored.
  if (!sprite || sprite->sprite.empty()) return;
  const std::string folder = skinItem ? skinItem->imagePath : std::string();
  sprite->sprite = folder + spriteName;
  engine::PrefStore& store = engine::PrefStore::Shared();
  store.SetString(PlayerPrefsKeys::FurnitureSpriteKey(defaultItemName), spriteName);
  store.Save();
  if (MarketMgr* market = MarketMgr::Instance())
    if (auto entry = market->GetFurnitureByName(spriteName)) {
      GetNode()->SetLocalPosition(entry->localPostion);
      engine::Log::Info("SkinItemDataInfo: " + spriteName + " moves to " + std::to_string(entry->localPostion.x) +
                        ", " + std::to_string(entry->localPostion.y));
    }
  RefreshData();
}

void SkinItemDataInfo::RefreshData() {
  auto* sprite = GetNode()->GetComponent<engine::SpriteRenderer>();
  const std::string shown = sprite ? sprite->sprite : std::string();
  const std::string folder = skinItem ? skinItem->imagePath : std::string();
  // Strips the folder only when it is a prefix: "skins/desk2" with the folder "skins/" gives
  // "desk2". An empty folder matches at once and leaves the whole name.
  const std::string shownName = shown.rfind(folder, 0) == 0 ? shown.substr(folder.size()) : shown;
  isUnlock = GetNode()->name != shownName;
  currentItemName =
      engine::PrefStore::Shared().GetString(PlayerPrefsKeys::FurnitureSpriteKey(defaultItemName), defaultItemName);
}

void SkinItemDataInfo::Install() {
  MarketMgr::SkinItemDataInfoInitData = [](engine::Node* node, const std::shared_ptr<SkinsItem>& item) {
    auto* piece = node->GetComponent<SkinItemDataInfo>();
    if (!piece) piece = node->AddComponent<SkinItemDataInfo>();
    piece->InitData(item);
  };
}
