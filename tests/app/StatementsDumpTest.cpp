// The dump's "statements": per operating shop its today and yesterday as the payments moved them.
#include <gtest/gtest.h>

#include "content/ShopsMgr.h"
#include "game/MesCallBack.h"
#include "mall/SetShopsOrder.h"
#include "platform/core/Node.h"
#include "support/GameHarness.h"

namespace {

TEST(StatementsDumpTest, EachShopShowsTodayAndYesterdayWithTheirNet) {
  GameHarness game;
  ASSERT_TRUE(game.Start()) << game.BootError();
  ASSERT_TRUE(game.RunUntil(
      [] {
        return ShopsMgr::Instance() && ShopsMgr::Instance()->isDownlaodOver &&
               ShopsMgr::Instance()->ShopDefaultConfigDic;
      },
      10));
  // An empty() check alone would accept a JSON null too, so the type is checked first.
  EXPECT_TRUE(game.Dump()["statements"].is_array());
  EXPECT_TRUE(game.Dump()["statements"].empty());
  auto* shop = engine::Node::Create("HotPotShop_kuangjia")->AddComponent<SetShopsOrder>();
  shop->Init(FloorInfoType::Floor1, FloorPosType::Left, ShopsTypeEnum::HotPotShop, 0);
  shop->ShopAddMoney(40, ShopMoneyKind::Customer);
  shop->ShopAddMoney(-100, ShopMoneyKind::Rent);
  // Raising hour 24 by hand closes the day without waiting for the clock: the 40 earned and 100 of
  // rent move to yesterday, net 40 - 100 = -60.
  MesCallBack::Instance()->DoActionTime(24);
  game.Frames(1);
  shop->ShopAddMoney(48, ShopMoneyKind::Customer);
  shop->ShopAddMoney(-30, ShopMoneyKind::Wage);
  nlohmann::json all = game.Dump()["statements"];
  ASSERT_EQ(all.size(), 1u);
  const nlohmann::json& s = all[0];
  EXPECT_EQ(s["plot"], "Floor1_Left");
  EXPECT_EQ(s["kind"], "HotPotShop");
  // Costs go in as negative payments but show as positive amounts, so net is 48 - 0 - 30 = 18.
  // Comparing whole objects also fails on a missing or extra key. The served figure counts
  // customer payments, not their size.
  EXPECT_EQ(s["today"], (nlohmann::json{{"served", 1}, {"income", 48}, {"rent", 0}, {"wages", 30}, {"net", 18}}));
  EXPECT_EQ(s["yesterday"], (nlohmann::json{{"served", 1}, {"income", 40}, {"rent", 100}, {"wages", 0}, {"net", -60}}));
}

}  // namespace
