#pragma once
// A small hot-pot shop for the shop tests: two furniture items (a table of three
// levels drawn up to level 2, and the clerk item of two levels), the shop
// defaults of two kinds (10-23 and 8-24), the hub and the shop template of
// tests/data/shops.
#include <fstream>
#include <sstream>
#include <string>

#include "content/ShopsMgr.h"
#include "game/MesCallBack.h"
#include "mall/MallFixture.h"
#include "mall/SetShopsOrder.h"
#include "platform/core/Node.h"
#include "platform/core/Template.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Text.h"

namespace malltest {

class ShopTest : public MoneyTest {
 protected:
  void SetUp() override {
    MoneyTest::SetUp();
    engine::RegisterRenderComponents();
    SetShopsOrder::allShopIncrease = 0;
    MakeManagers();
  }

  // The hub and the shop tables, as a start-up leaves them.
  void MakeManagers() {
    engine::Node* hubNode = engine::Node::Create("MesCallBack");
    hub = hubNode->AddComponent<MesCallBack>();
    engine::Node* tablesNode = engine::Node::Create("ShopsMgr");
    tables = tablesNode->AddComponent<ShopsMgr>();
    tables->SetEnabled(false);  // the tests hand it its tables; it reads no files
    FurnitureModel table;
    table.FurnitureID = "Table";
    table.FurnitureDescribe = "TableDescribe";
    table.FurnCount = 2;
    table.ViewStateEnum = RightViewStateEnum::FurnitureInfo;
    table.Furniture = {Level(100, 5, 1), Level(200, 7, 2), Level(400, 11, 4)};
    FurnitureModel clerk;
    clerk.FurnitureID = "HotPotShopClerkNpc";
    clerk.ClerkNpcNum = 2;
    clerk.FurnCount = 1;
    clerk.ViewStateEnum = RightViewStateEnum::ClerkInfo;
    clerk.Furniture = {Level(300, 3, 10), Level(600, 13, 20)};
    tables->furnitureModelListDic["HotPotShop"] = {table, clerk};
    tables->furnitureModelListDic["ShoppingShop"] = {table};
    std::map<ShopsTypeEnum, ShopDefaultConfig> defaults;
    defaults.emplace(ShopsTypeEnum::HotPotShop, ShopDefaultConfig(ShopsTypeEnum::HotPotShop, 2000, 500, 10, 23));
    defaults.emplace(ShopsTypeEnum::ShoppingShop, ShopDefaultConfig(ShopsTypeEnum::ShoppingShop, 3500, 800, 8, 24));
    tables->ShopDefaultConfigDic = defaults;
  }

  static Furniture Level(int price, int revenue, int cost) {
    Furniture f;
    f.FurnitureUI = "ui" + std::to_string(price);
    f.FurnitureImg = "img" + std::to_string(price);
    f.UpgradePrice = price;
    f.IncreaseRevenue = revenue;
    f.CostPrice = cost;
    return f;
  }

  // Spawns the shop template on a plot and sets it up.
  SetShopsOrder* Spawn(FloorInfoType f, FloorPosType p, ShopsTypeEnum kind = ShopsTypeEnum::HotPotShop) {
    std::ifstream in(std::string(MT_TEST_DATA) + "/shops/HotPotShop_kuangjia.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto tmpl = engine::Template::FromText(text.str(), "Prefabs/MainMarket/HotPotShop_kuangjia.json", &error);
    EXPECT_TRUE(tmpl) << error;
    engine::Node* node = tmpl ? tmpl->Instantiate(nullptr, &error) : nullptr;
    EXPECT_TRUE(node) << error;
    if (!node) return nullptr;
    auto* shop = node->AddComponent<SetShopsOrder>();
    shop->Init(f, p, kind, 0);
    return shop;
  }

  static void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) engine::World::Get().Step(1 / 60.f);
  }

  // A restart: the store is read again, the world and its managers are built anew.
  void RestartGame() {
    engine::World::Get().Reset();
    Restart();
    SetShopsOrder::allShopIncrease = 0;
    MakeManagers();
  }

  MesCallBack* hub = nullptr;
  ShopsMgr* tables = nullptr;
};

}  // namespace malltest
