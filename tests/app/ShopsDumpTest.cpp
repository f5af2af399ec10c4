// The dump's "shops": one entry per operating shop with its figures.
#include <gtest/gtest.h>

#include "content/ShopsMgr.h"
#include "mall/FurnitureViewMgr.h"
#include "mall/SetShopsOrder.h"
#include "platform/core/Node.h"
#include "platform/store/PrefStore.h"
#include "support/GameHarness.h"

namespace {

// The expected figures are read from the live shop and its furniture view, so the dump has to
// agree with the objects and not with fixed numbers.
TEST(ShopsDumpTest, EachOperatingShopShowsItsLedgerIncomeLevelsAndCompletion) {
  GameHarness game;
  ASSERT_TRUE(game.Start()) << game.BootError();
  // The instance is tested first, so a manager that does not exist yet keeps the wait going and is
  // not dereferenced.
  ASSERT_TRUE(game.RunUntil(
      [] {
        return ShopsMgr::Instance() && ShopsMgr::Instance()->isDownlaodOver &&
               ShopsMgr::Instance()->ShopDefaultConfigDic;
      },
      10));
  EXPECT_TRUE(game.Dump()["shops"].empty());
  // Stored before Init and Open, this level is the one the dump later shows under HotPotShopTable.
  engine::PrefStore::Shared().SetInt("Floor1_Left_HotPotShopTable", 1);
  engine::Node* node = engine::Node::Create("HotPotShop_kuangjia");
  auto* shop = node->AddComponent<SetShopsOrder>();
  shop->Init(FloorInfoType::Floor1, FloorPosType::Left, ShopsTypeEnum::HotPotShop, 0);
  auto* view = engine::Node::Create("CurShop")->AddComponent<FurnitureViewMgr>();
  view->Open(FloorInfoType::Floor1, FloorPosType::Left, ShopsTypeEnum::HotPotShop);
  // The opening ledger is read, not assumed to be zero; the dump must then show it plus 25.
  const int ledger = shop->curShopMoneyNum;
  shop->ShopAddMoney(25);
  game.Frames(1);
  nlohmann::json shops = game.Dump()["shops"];
  ASSERT_EQ(shops.size(), 1u);
  const nlohmann::json& s = shops[0];
  EXPECT_EQ(s["plot"], "Floor1_Left");
  EXPECT_EQ(s["kind"], "HotPotShop");
  EXPECT_EQ(s["ledger"], ledger + 25);
  EXPECT_EQ(s["perCustomer"], view->perHoursAddGolds);
  // Equality alone would also pass if both figures were zero.
  EXPECT_GT(s["perCustomer"].get<int>(), 0);
  EXPECT_EQ(s["costPrice"], view->ConstPriceNum);
  EXPECT_EQ(s["clerks"], 1);
  EXPECT_EQ(s["levels"]["HotPotShopTable"], 1);
  EXPECT_EQ(s["levels"].size(), view->ShopFurniture.size());
  EXPECT_FLOAT_EQ(s["completion"].get<float>(), view->curCompletionDegree / view->completionDegreeTotal);
}

}  // namespace
