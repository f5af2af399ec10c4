/*
 * Loads the shop layouts at start, converts their positions to the world and keeps the items for
 * lookup by layout or by slot name. Start launches a routine that waits for the shop tables, files
 * each listed layout through the two-argument LoadJsonConfig and then sets homeLoadFinished. Both
 * overloads go through ReadLayout, which adds to skinsItemList; one then files the items in
 * marketDic, the other builds nodes from them. The two collections share the same item objects, so
 * a change made through one shows in the other.
 */
#include "content/MarketMgr.h"

#include "content/MarketLayout.h"
#include "content/ShopTables.h"
#include "content/ShopsMgr.h"
#include "platform/core/ReadContext.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"

void MarketMgr::Start() {
  if (Instance() != this) return;
  homeLoadFinished = false;
  StartRoutine(WaitForFurnitureTables());
}

void MarketMgr::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  ctx.Get(fields, "itemChild", itemChild);
  ctx.GetNode(fields, "itemParent", itemParent);
}

engine::Task<> MarketMgr::WaitForFurnitureTables() {
  // The instance is looked up again on each check, so the wait also covers a ShopsMgr that does
  // not exist yet.
  co_await engine::Until([] {
    ShopsMgr* shops = ShopsMgr::Instance();
    return shops && shops->isDownlaodOver;
  });
  // A copy of the list: nothing below may change it, but the manager owns it, not the gate.
  const std::vector<std::string> names = ShopsMgr::Instance()->furnitureList;
  for (const std::string& name : names) {
    std::string text, error;
    if (!ShopTables::LoadShipped(MarketLayout::PathFor(name), text, error)) {
      engine::Log::Error("MarketMgr: " + error);
      continue;
    }
    LoadJsonConfig(text, name);
  }
  // Means that the pass over the names is over, not that each name has an entry in marketDic.
  homeLoadFinished = true;
}

bool MarketMgr::ReadLayout(const std::string& jsonTxt, const std::string& name,
                           std::vector<std::shared_ptr<SkinsItem>>& items) {
  std::string error;
  // imagePath goes in as the fallback folder and comes out as this layout's, so a layout that
  // names no folder takes the one left by the layout read before it.
  if (!MarketLayout::Read(jsonTxt, imagePath, items, error)) {
    engine::Log::Error("MarketMgr: layout " + name + ": " + error);
    return false;
  }
  // Layout positions are screen positions of the editor; the main camera maps them to the world.
  engine::Camera* cam = engine::Camera::Main();
  // pos_x and pos_y keep the editor's values; only localPostion is converted. Without a main
  // camera it keeps the unconverted numbers. The depth is put back to 0 whatever the camera
  // returns, so the pictures lie in one plane.
  for (auto& item : items) {
    engine::Vec3 p(item->pos_x, item->pos_y, 0);
    if (cam) p = cam->ScreenToWorldPoint(p);
    p.z = 0;
    item->localPostion = p;
  }
  skinsItemList.insert(skinsItemList.end(), items.begin(), items.end());
  return true;
}

bool MarketMgr::LoadJsonConfig(const std::string& jsonTxt, const std::string& furniturePostion) {
  // Each name is filed once; a second layout under a taken name is refused before anything is read.
  if (marketDic.count(furniturePostion)) {
    engine::Log::Error("MarketMgr: layout " + furniturePostion + " is already loaded");
    return false;
  }
  std::vector<std::shared_ptr<SkinsItem>> items;
  if (!ReadLayout(jsonTxt, furniturePostion, items)) return false;
  marketDic.emplace(furniturePostion, std::move(items));
  return true;
}

bool MarketMgr::LoadJsonConfig(const std::string& jsonTxt) {
  std::vector<std::shared_ptr<SkinsItem>> items;
  if (!ReadLayout(jsonTxt, "(laid out)", items)) return false;
  std::string error;
  auto tmpl = itemChild.empty() ? nullptr : engine::Template::Load(itemChild, &error);
  if (!tmpl) {
    engine::Log::Error("MarketMgr: no picture template to lay the layout out with" +
                       (error.empty() ? std::string() : ": " + error));
    return false;
  }
  for (const auto& item : items) {
    engine::Node* node = tmpl->Instantiate(itemParent.Get(), &error);
    if (!node) {
      engine::Log::Error("MarketMgr: " + error);
      return false;
    }
    node->name = item->skinName;
    if (SkinItemDataInfoInitData) SkinItemDataInfoInitData(node, item);
  }
  return true;
}

void MarketMgr::test() {
  const std::string path = MarketLayout::PathFor("BG");
  std::string text, error;
  if (!ShopTables::LoadShipped(path, text, error)) {
    engine::Log::Error("MarketMgr: " + error);
    return;
  }
  LoadJsonConfig(text);
}

std::shared_ptr<SkinsItem> MarketMgr::GetFurnitureByName(const std::string& _furnitureName) const {
  // skinName holds the slot's name, so several attachments of one slot share it. Searching from
  // the back finds the one read last, also across layouts.
  for (auto it = skinsItemList.rbegin(); it != skinsItemList.rend(); ++it)
    if ((*it)->skinName == _furnitureName) return *it;
  return nullptr;
}
