// The shop panel's statement table: today's and yesterday's figures of the shown shop, as the shop
// recorded them, redrawn while the panel is open.
#include "ui/recruit/ShopStatementTable.h"

#include <string>

#include "HudFixture.h"
#include "content/MarketMgr.h"
#include "game/MesCallBack.h"
#include "mall/SetShopsOrder.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Text.h"
#include "shell/UIManager.h"

namespace {

using Column = ShopStatementTable::Column;

TEST(ShopStatementTableCells, EachFigureReadsAsMoneyInOrOut) {
  struct Case {
    ShopDayFigures day;
    const char* served;
    const char* income;
    const char* rent;
    const char* wages;
    const char* net;
  };
  // The figures are served, income, rent and wages. Rent and wages are held as positive costs and
  // shown negated, so {1, 40, 100, 60} nets 40 - 100 - 60 = -120. Only a positive net carries a
  // plus; zero has no sign. 99999 is still written out, while 123456 shortens to 123K with the
  // rest cut off. The last wage, 2500000000, doesn't fit a 32-bit int.
  const Case cases[] = {
      {{0, 0, 0, 0}, "0", "0", "0", "0", "0"},
      {{3, 120, 100, 0}, "3", "120", "-100", "0", "+20"},
      {{1, 40, 100, 60}, "1", "40", "-100", "-60", "-120"},
      {{0, -5, 0, 0}, "0", "-5", "0", "0", "-5"},
      {{12, 99999, 0, 0}, "12", "99999", "0", "0", "+99999"},
      {{2, 123456, 0, 0}, "2", "123K", "0", "0", "+123K"},
      {{2, 0, 0, 2500000000}, "2", "0", "0", "-2500M", "-2500M"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShopStatementTable::CellText(Column::Served, c.day), c.served);
    EXPECT_EQ(ShopStatementTable::CellText(Column::Income, c.day), c.income);
    EXPECT_EQ(ShopStatementTable::CellText(Column::Rent, c.day), c.rent);
    EXPECT_EQ(ShopStatementTable::CellText(Column::Wages, c.day), c.wages);
    EXPECT_EQ(ShopStatementTable::CellText(Column::Net, c.day), c.net);
  }
}

class ShopStatementPanel : public HudFixture {
 protected:
  void SetUp() override {
    Boot();
    // The stored plot, the market's current selection and the shop's Init all have to name the
    // same floor, side and shop type, so that the panel and the shop object agree on which shop is
    // shown.
    engine::PrefStore::Shared().SetInt("Floor1_Left", static_cast<int>(ShopsTypeEnum::HotPotShop));
    auto* market = MarketMgr::Instance();
    ASSERT_NE(market, nullptr);
    market->floorInfo = FloorInfoType::Floor1;
    market->floorPos = FloorPosType::Left;
    market->curShopName = ShopsTypeEnum::HotPotShop;
    shop = engine::Node::Create("HotPotShop_kuangjia")->AddComponent<SetShopsOrder>();
    shop->Init(FloorInfoType::Floor1, FloorPosType::Left, ShopsTypeEnum::HotPotShop, 0);
  }
  // A path that finds no node gives "<missing>", which can't be mistaken for the "-" of a plot
  // without a shop.
  std::string Cell(const char* row, const char* cell) const {
    engine::Node* n = game.Find(std::string(kTable) + "/" + row + "/" + cell);
    return n ? n->GetComponent<engine::Text>()->text : "<missing>";
  }
  static constexpr const char* kTable = "Canvas/CurShopPanel/FurnitureBG/FurnView/Statement";
  SetShopsOrder* shop = nullptr;
};

TEST_F(ShopStatementPanel, TheOpenPanelShowsBothDaysAndFollowsEveryPayment) {
  shop->ShopAddMoney(40, ShopMoneyKind::Customer);
  shop->ShopAddMoney(-100, ShopMoneyKind::Rent);
  // Moves the shop on to its next day: the 40 and -100 paid before it become yesterday's figures,
  // net -60, and the 48 paid after it counts as today's.
  MesCallBack::Instance()->DoActionTime(24);
  game.Frames(1);
  shop->ShopAddMoney(48, ShopMoneyKind::Customer);
  UIManager::Instance().PushPanel(UIPanelType::CurShop);
  game.Frames(2);
  EXPECT_EQ(Cell("Today", "Served"), "1");
  EXPECT_EQ(Cell("Today", "Income"), "48");
  EXPECT_EQ(Cell("Today", "Net"), "+48");
  EXPECT_EQ(Cell("Yesterday", "Income"), "40");
  EXPECT_EQ(Cell("Yesterday", "Rent"), "-100");
  EXPECT_EQ(Cell("Yesterday", "Net"), "-60");
  // A clerk's wage settled while the panel is open shows on the next frame.
  shop->ShopAddMoney(-70, ShopMoneyKind::Wage);
  // The panel is not pushed again, so the new figures, 48 - 70 = -22, can only come from the open
  // table redrawing itself.
  game.Frames(1);
  EXPECT_EQ(Cell("Today", "Wages"), "-70");
  EXPECT_EQ(Cell("Today", "Net"), "-22");
  auto* net = game.Find(std::string(kTable) + "/Today/Net")->GetComponent<engine::Text>();
  // Compares two channels, so the exact shade can change without breaking the test.
  EXPECT_GT(net->color.r, net->color.g);  // a loss reads red
  // The header reads in the player's language.
  EXPECT_FALSE(game.Find(std::string(kTable) + "/Header/Served")->GetComponent<engine::Text>()->text.empty());
}

TEST_F(ShopStatementPanel, WithoutAShopOnThePlotTheRowsShowDashes) {
  // Only the shop object goes; the stored plot and the market's selection still name the hot pot
  // shop. The dashes therefore depend on the missing object, whereas a shop with an idle day reads
  // "0". The fixture's shop pointer must not be used after this.
  engine::Destroy(shop->GetNode());
  game.Frames(1);
  UIManager::Instance().PushPanel(UIPanelType::CurShop);
  game.Frames(2);
  EXPECT_EQ(Cell("Today", "Income"), "-");
  EXPECT_EQ(Cell("Yesterday", "Net"), "-");
}

}  // namespace
