/*
 * Drives the shop panel's view the way a player would, by opening it on a plot, selecting an item
 * and buying its next level, then checks the same figures in several places. Each purchase must
 * show in the view's own fields, in the stored preferences, in the wallet and, where a shop has
 * been spawned, in that shop's income and sprites. The wallet, the preferences and the shops'
 * revenue sum are shared state, so the tests set gold and levels before the step that reads them.
 * The last test covers layout alone: the entry grid's short life and the larger selected entry.
 */
#include "mall/FurnitureViewMgr.h"

#include "content/LanaguageManager.h"
#include "mall/AffordableLook.h"
#include "mall/GoldsSystem.h"
#include "mall/ShopFixture.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/ui/DrawingUiComponents.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace malltest {
namespace {

// The expected numbers come from two items. The table brings 5, 7 and 11 per customer at levels 0,
// 1 and 2, at cost prices of 1, 2 and 4; the clerk item brings 3 and 13 at cost prices of 10 and
// 20. Levels add up rather than replace each other.
class FurnitureView : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    engine::Node* textsNode = engine::Node::Create("LanaguageManager");
    auto* texts = textsNode->AddComponent<LanaguageManager>();
    texts->SetEnabled(false);  // the rows below are its table
    // The placeholders are filled by the view. The percent sign is part of the value and not of
    // the row: "Done {0}" becomes "Done 0%".
    texts->localizedText = {{"TableDescribe", "A sturdy table"},
                            {"FurnitureStateText", "Level {0}: {1}"},
                            {"DegreeOfShop", "Done {0}"},
                            {"HotPotShop", "Hot pot"},
                            {"ShopUpgradeNext", "Next: +{0} per customer"},
                            {"ShopUpgradeMax", "MAX"}};
    texts->isReady = true;
    // Enough for the 600 gold that all the upgrades cost together (100 + 200 + 300), so only tests
    // that lower it run short.
    GoldsSystem::instance().allMonetary = 10000;
  }

  static engine::Node* Label(engine::Node* parent, const char* name) {
    engine::Node* n = engine::Node::Create(name);
    n->SetParent(parent);
    n->AddComponent<engine::Text>();
    return n;
  }
  // An empty handle gives a readable mismatch instead of a crash. A node that is passed in must
  // carry a Text component.
  static std::string TextOf(const engine::Handle<engine::Node>& n) {
    return n ? n->GetComponent<engine::Text>()->text : "<none>";
  }

  // The shop panel's view with its labels, cards and upgrade button, opened on a plot.
  FurnitureViewMgr* OpenView(FloorInfoType f = FloorInfoType::Floor1, FloorPosType p = FloorPosType::Left) {
    engine::Node* root = engine::Node::Create("CurShop");
    auto* view = root->AddComponent<FurnitureViewMgr>();
    view->CuritemUp = engine::Node::Create("CuritemUp")->Self();
    view->CuritemUp->SetParent(root);
    view->CuritemUp->AddComponent<engine::Image>();
    view->NextLevelText = Label(root, "NextLevelText")->Self();
    view->MaxLabel = Label(root, "MaxLabel")->Self();
    view->completionDegreeText = Label(root, "completionDegreeText")->Self();
    view->consumptionText = Label(root, "consumptionText")->Self();
    view->TitleText = Label(root, "TitleText")->Self();
    view->IncreaseRevenue = Label(root, "IncreaseRevenue")->Self();
    engine::Node* card = engine::Node::Create("furnitureInfoGO");
    card->SetParent(root);
    Label(card, "FurnitureStateText");
    Label(card, "FurnitureProfitText");
    view->furnitureInfoGO = card->Self();
    // Opening comes last because it already fills the labels and sets the button through the
    // handles wired above.
    view->Open(f, p, ShopsTypeEnum::HotPotShop);
    return view;
  }

  // The default of -1 tells a missing key from a stored 0, which is what lets a test prove that
  // level 0 was really written.
  static int Stored(const std::string& key) { return engine::PrefStore::Shared().GetInt(key, -1); }
};

TEST_F(FurnitureView, OpeningSumsAndStoresTheFiguresOfTheStartingLevels) {
  FurnitureViewMgr* view = OpenView();
  EXPECT_EQ(view->perHoursAddGolds, 5 + 3);
  EXPECT_EQ(view->ConstPriceNum, 1 + 10);
  EXPECT_EQ(view->completionDegreeTotal, 5);
  EXPECT_EQ(Stored("Floor1_Left_perHoursAddGolds"), 8);
  EXPECT_EQ(Stored("Floor1_Left_ConstPriceNum"), 11);
  EXPECT_EQ(Stored("Floor1_Left_Table"), 0);  // StartGive stored when missing
  EXPECT_EQ(TextOf(view->completionDegreeText), "Done 0%");
  // Despite its name, this label holds the price of the next level, here the table's first upgrade
  // at 100 gold.
  EXPECT_EQ(TextOf(view->IncreaseRevenue), "100");
  EXPECT_TRUE(view->CuritemUp->ActiveSelf());
  // The card shows the description's text, not its id.
  EXPECT_EQ(TextOf(view->furnitureStateText), "Level 0: A sturdy table");
}

// Upgrades of the selected item, one after another: the figures after each.
struct Step {
  int item;  // 0 table, 1 clerk item
  int gold;  // spent
  // Running totals after the step, not the gain of that step.
  int perCustomer, costPrice;
  // Counts the upgrades bought so far; the percentage is worked out from it only for the label.
  float completion;
  bool buttonShown;
};

TEST_F(FurnitureView, EachUpgradeAddsTheNewLevelsRevenueAndCostPrice) {
  FurnitureViewMgr* view = OpenView();
  // Starting from 8 and 11, table level 1 gives 8 + 7 = 15 and 11 + 2 = 13, level 2 gives 26 and
  // 17, and clerk level 1 gives 26 + 13 = 39 and 17 + 20 = 37. The rows build on each other, so
  // their order matters.
  const Step steps[] = {
      {0, 100, 15, 13, 1, true},  {0, 200, 26, 17, 2, false},
      {0, 0, 26, 17, 2, false},  // at the top: nothing spent, nothing changes
      {1, 300, 39, 37, 3, false}, {1, 0, 39, 37, 3, false},
  };
  // Lowered by each step's price, so a purchase that charges twice, or charges at the top level,
  // shows at that very step.
  int gold = GoldsSystem::instance().allMonetary;
  int n = 0;
  for (const Step& s : steps) {
    view->Select(s.item);
    view->OnClickCurItemUp();
    gold -= s.gold;
    SCOPED_TRACE(n++);
    EXPECT_EQ(GoldsSystem::instance().allMonetary, gold);
    EXPECT_EQ(view->perHoursAddGolds, s.perCustomer);
    EXPECT_EQ(Stored("Floor1_Left_perHoursAddGolds"), s.perCustomer);
    EXPECT_EQ(Stored("Floor1_Left_ConstPriceNum"), s.costPrice);
    // This key is stored as a float, so it is read with GetFloat and not through Stored, which
    // reads integers.
    EXPECT_EQ(engine::PrefStore::Shared().GetFloat("Floor1_Left_curCompletionDegree", -1), s.completion);
    EXPECT_EQ(view->CuritemUp->ActiveSelf(), s.buttonShown);
  }
  EXPECT_EQ(Stored("Floor1_Left_Table"), 2);
  EXPECT_EQ(Stored("Floor1_Left_HotPotShopClerkNpc"), 1);
  // Three upgrades out of a total of 5 make 60%.
  EXPECT_EQ(TextOf(view->completionDegreeText), "Done 60%");
  EXPECT_EQ(TextOf(view->TitleText), "Hot pot");
  // With no shop spawned by this test, the sum holds just what the upgrades added: 31, which is
  // the final 39 less the 8 of the starting levels.
  EXPECT_EQ(SetShopsOrder::allShopIncrease, 7 + 11 + 13);
  // Opening the view again sums the same figures from the stored levels.
  FurnitureViewMgr* again = OpenView();
  EXPECT_EQ(again->perHoursAddGolds, 39);
  EXPECT_EQ(again->ConstPriceNum, 37);
  EXPECT_EQ(again->curCompletionDegree, 3);
}

// The operating shop takes the new figures with the upgrade: the next customer pays the new
// income, with no tap on the plot and no restart between.
TEST_F(FurnitureView, AnUpgradePaysFromTheMomentItIsBought) {
  // The shop is spawned before the view opens, so it is already operating with the old figures
  // when the upgrade is bought.
  SetShopsOrder* shop = Spawn(FloorInfoType::Floor1, FloorPosType::Left);
  FurnitureViewMgr* view = OpenView();
  ASSERT_EQ(shop->NpcIncome(), 8);
  // No Select is needed here: opening selects the first item, the table.
  view->OnClickCurItemUp();
  EXPECT_EQ(shop->NpcIncome(), 15);
  EXPECT_EQ(shop->CostPrice, 13);
  view->Select(1);
  view->OnClickCurItemUp();
  // The clerk's 13 comes on top of the table's upgrade: 15 + 13 = 28.
  EXPECT_EQ(shop->NpcIncome(), 28);
  const int gold = GoldsSystem::instance().allMonetary;
  shop->NpcShopAddMoney(shop->NpcIncome(), ShopMoneyKind::Customer);
  EXPECT_EQ(GoldsSystem::instance().allMonetary, gold + 28);
}

TEST_F(FurnitureView, TheButtonIsHiddenAtOpeningForAnItemAtItsTopLevel) {
  // The level has to be stored before the view opens, since opening reads it to sum the figures
  // and to decide on the button.
  engine::PrefStore::Shared().SetInt("Floor1_Left_Table", 2);
  FurnitureViewMgr* view = OpenView();
  EXPECT_FALSE(view->CuritemUp->ActiveSelf());
  view->Select(1);
  EXPECT_TRUE(view->CuritemUp->ActiveSelf());
  view->Select(0);
  EXPECT_FALSE(view->CuritemUp->ActiveSelf());
  const int gold = GoldsSystem::instance().allMonetary;
  // Calls the handler directly although the button is hidden, so the refusal must come from the
  // level check and not from the button being out of reach.
  view->OnClickCurItemUp();
  EXPECT_EQ(GoldsSystem::instance().allMonetary, gold);
  EXPECT_EQ(Stored("Floor1_Left_Table"), 2);
  // Opening at level 2 counts every table level up to it, plus the clerk's starting 3, which makes
  // 26.
  EXPECT_EQ(Stored("Floor1_Left_perHoursAddGolds"), 5 + 7 + 11 + 3);
}

TEST_F(FurnitureView, WithoutEnoughGoldNothingChanges) {
  FurnitureViewMgr* view = OpenView();
  GoldsSystem::instance().allMonetary = 99;
  int raised = 0;
  // Counts the upgrade events: a refused purchase must raise none, a paid one exactly one.
  hub->furnUpChange.Add([&](FloorInfoType, FloorPosType, std::string, int, int) { ++raised; });
  view->OnClickCurItemUp();
  EXPECT_EQ(GoldsSystem::instance().allMonetary, 99);
  EXPECT_EQ(Stored("Floor1_Left_Table"), 0);
  EXPECT_EQ(view->perHoursAddGolds, 8);
  EXPECT_EQ(raised, 0);
  GoldsSystem::instance().allMonetary = 100;  // exactly the price
  view->OnClickCurItemUp();
  EXPECT_EQ(GoldsSystem::instance().allMonetary, 0);
  EXPECT_EQ(raised, 1);
}

TEST_F(FurnitureView, AnUpgradeSwapsTheOperatingShopsSpriteAndARestartKeepsEveryFigure) {
  SetShopsOrder* shop = Spawn(FloorInfoType::Floor1, FloorPosType::Left);
  FurnitureViewMgr* view = OpenView();
  view->OnClickCurItemUp();
  view->Select(1);
  view->OnClickCurItemUp();
  // The sprites are filed under item and level, so going from level 0 to 1 hides one entry and
  // shows the next.
  EXPECT_FALSE(shop->_goAllDic["Table_0"]->ActiveSelf());
  EXPECT_TRUE(shop->_goAllDic["Table_1"]->ActiveSelf());
  EXPECT_EQ(shop->ClerkNpcNum, 2);
  // The wallet and the shop's ledger are noted after this booking, so the restart has to preserve
  // it too.
  shop->ShopAddMoney(shop->perHoursAddGolds);
  const int gold = GoldsSystem::instance().allMonetary;
  const int ledger = shop->curShopMoneyNum;

  RestartGame();
  // The shop and the view from before the restart are not used again; both pointers are replaced
  // with newly created ones.
  shop = Spawn(FloorInfoType::Floor1, FloorPosType::Left);
  EXPECT_EQ(GoldsSystem::instance().GetMonetary(), gold);
  EXPECT_EQ(shop->curShopMoneyNum, ledger);
  EXPECT_EQ(shop->perHoursAddGolds, 5 + 7 + 3 + 13);
  EXPECT_EQ(shop->CostPrice, 1 + 2 + 10 + 20);
  EXPECT_EQ(shop->ClerkNpcNum, 2);
  EXPECT_EQ(shop->Levels(), (std::map<std::string, int>{{"Table", 1}, {"HotPotShopClerkNpc", 1}}));
  EXPECT_TRUE(shop->_goAllDic["Table_1"]->ActiveSelf());
  // A shop spawned from stored levels contributes its whole revenue, starting levels included: 5 +
  // 7 + 3 + 13 = 28.
  EXPECT_EQ(SetShopsOrder::allShopIncrease, 28);
  GoldsSystem::instance().allMonetary = 10000;
  view = OpenView();
  EXPECT_EQ(view->curCompletionDegree, 2);
  EXPECT_EQ(view->perHoursAddGolds, 28);
}

// The card tells what the next level adds and what it costs, MAX at the top level, and the button looks
// switched off while the gold falls short of the price.
TEST_F(FurnitureView, TheCardShowsTheNextLevelsGainAndPriceAndMaxAtTheTop) {
  struct Row {
    const char* name;
    int item;
    int level;  // stored before opening
    int gold;
    const char* price;
    const char* next;
    // The greyed look is compared with the row only while the button is shown.
    bool button, max, greyed;
  };
  // The rows cover each item's levels, then the price limit from both sides: 99 gold greys the
  // button for a price of 100, while exactly 100 does not.
  const Row rows[] = {
      {"TableAtItsStart", 0, 0, 10000, "100", "Next: +7 per customer", true, false, false},
      {"TableOneUp", 0, 1, 10000, "200", "Next: +11 per customer", true, false, false},
      {"TableAtTheTop", 0, 2, 10000, "MAX", "", false, true, false},
      {"ClerkAtItsStart", 1, 0, 10000, "300", "Next: +13 per customer", true, false, false},
      {"GoldOneShort", 0, 0, 99, "100", "Next: +7 per customer", true, false, true},
      {"GoldExactlyThePrice", 0, 0, 100, "100", "Next: +7 per customer", true, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    engine::PrefStore::Shared().SetInt(r.item == 0 ? "Floor1_Left_Table" : "Floor1_Left_HotPotShopClerkNpc", r.level);
    GoldsSystem::instance().allMonetary = r.gold;
    FurnitureViewMgr* view = OpenView();
    view->Select(r.item);
    // One frame passes before the look is read, and again after the gold changes below, so that
    // the button can follow the wallet.
    Seconds(1 / 60.f);
    EXPECT_EQ(TextOf(view->IncreaseRevenue), r.price);
    EXPECT_EQ(TextOf(view->NextLevelText), r.next);
    EXPECT_EQ(view->CuritemUp->ActiveSelf(), r.button);
    EXPECT_EQ(view->MaxLabel->ActiveSelf(), r.max);
    if (r.button) EXPECT_EQ(LooksUnaffordable(view->CuritemUp.Get()), r.greyed);
    // Gold coming in lights the button up again.
    GoldsSystem::instance().allMonetary = 10000;
    Seconds(1 / 60.f);
    EXPECT_FALSE(LooksUnaffordable(view->CuritemUp.Get()));
    engine::Destroy(view->GetNode());
    // Both levels go back to 0 because a row stores only its own item's level; a leftover from the
    // row before would otherwise carry over.
    engine::PrefStore::Shared().SetInt("Floor1_Left_Table", 0);
    engine::PrefStore::Shared().SetInt("Floor1_Left_HotPotShopClerkNpc", 0);
  }
}

TEST_F(FurnitureView, TappingAnEntrySelectsItAndDrawsOnlyItSelected) {
  engine::PrefStore::Shared().SetInt("Floor1_Left_Table", 2);
  FurnitureViewMgr* view = OpenView();
  ASSERT_EQ(view->furnitureItems.size(), 2u);
  EXPECT_TRUE(view->furnitureItems[0]->selected);
  EXPECT_EQ(view->furnitureItems[0]->curItemNum, 2);
  // Goes through the entry's own tap handler instead of Select, so the link from the entry back to
  // the view is tested as well.
  view->furnitureItems[1]->OnClickFurnitureItem();
  EXPECT_EQ(view->curClickItemIndex, 1);
  EXPECT_FALSE(view->furnitureItems[0]->selected);
  EXPECT_TRUE(view->furnitureItems[1]->selected);
  // The button was hidden for the table at its top level and must come back for the clerk, which
  // can still be upgraded.
  EXPECT_TRUE(view->CuritemUp->ActiveSelf());
  EXPECT_EQ(TextOf(view->IncreaseRevenue), "300");
}

// The grid lays its entries out, then 0.05 s after opening it is switched off (the entries keep their
// places) and the selected entry is drawn larger; a view opened again lays its new entries out again.
TEST_F(FurnitureView, TheGridSwitchesOffAfterAMomentAndTheSelectedEntryGrows) {
  engine::RegisterDrawingUiComponents();
  engine::Node* root = engine::Node::Create("CurShop");
  // Wired by hand because OpenView sets neither the grid nor the title plate, and because the same
  // view has to be opened twice.
  auto* view = root->AddComponent<FurnitureViewMgr>();
  engine::Node* grid = engine::Node::Create("Grid");
  grid->SetParent(root);
  // Wide enough for cells of 307 to stand side by side, which the position check on the second
  // entry relies on.
  grid->AddComponent<engine::RectTransform>()->sizeDelta = {1000, 700};
  auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
  layout->cellSize = {307, 307};
  view->content = grid->Self();
  engine::Node* plate = engine::Node::Create("titleimg");
  plate->SetParent(root);
  auto* plateImage = plate->AddComponent<engine::Image>();
  view->titleimg = plate->Self();
  // The second round shows that opening again switches the grid back on after the first round left
  // it off.
  for (int round = 0; round < 2; ++round) {
    view->Open(FloorInfoType::Floor1, FloorPosType::Left, ShopsTypeEnum::HotPotShop);
    EXPECT_EQ(plateImage->sprite, "images/TitleShopImg/HotPotShop");
    EXPECT_TRUE(layout->Enabled()) << round;
    // Two frames are about 0.033 s, still short of the 0.05 s limit; the next two bring it to
    // about 0.067 s, past it.
    Seconds(2 / 60.f);
    EXPECT_TRUE(layout->Enabled()) << round;
    ASSERT_EQ(view->furnitureItems.size(), 2u);
    auto* second = view->furnitureItems[1]->GetNode()->GetComponent<engine::RectTransform>();
    ASSERT_TRUE(second);
    // Copied while the grid is still on, as the reference for the entry's place once the grid no
    // longer holds it.
    const engine::Vec2 placed = second->anchoredPosition;
    EXPECT_GT(placed.x, 100) << round;  // beside the first entry
    Seconds(2 / 60.f);
    EXPECT_FALSE(layout->Enabled()) << round;
    const auto* first = view->furnitureItems[0]->GetNode()->GetComponent<engine::RectTransform>();
    // The selected first entry grows from the cell size of 307 to 330, while the unselected one
    // keeps 307.
    EXPECT_EQ(first->sizeDelta.x, 330) << round;
    EXPECT_EQ(second->sizeDelta.x, 307) << round;
    Seconds(0.2f);
    EXPECT_EQ(second->anchoredPosition.x, placed.x) << round;
    EXPECT_EQ(first->sizeDelta.x, 330) << round;  // no layout squeezes it back
  }
}

}  // namespace
}  // namespace malltest
