/*
 * Runs ShopsMgr over the small tables of ConfigFixture and checks what it holds after its first
 * frame, which is when it reads its sheets. A test that needs other data therefore replaces files
 * or stored preferences before that frame. The flag isDownlaodOver acts as a gate: it opens once
 * the furniture tables are read and stays shut if one is missing or contradicts another. The
 * clerk, customer and animation sheets and the shop defaults load independently of it. The last
 * group also compares the manager's log with CheckShippedTables, so both must name the same fault.
 */
#include "content/ShopsMgr.h"

#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "persistence/PlayerPrefsKeys.h"
#include "support/ParamNames.h"

namespace {

using configtest::ConfigFixture;

class ShopsMgrTest : public ConfigFixture {};

TEST_F(ShopsMgrTest, FirstFrameReadsEveryShippedSheet) {
  auto* mgr = Make<ShopsMgr>("ShopsMgr");
  EXPECT_EQ(ShopsMgr::Instance(), mgr);
  // Making the manager only claims the instance; no sheet has been read until a frame runs.
  EXPECT_FALSE(mgr->isDownlaodOver);
  Frame();
  EXPECT_TRUE(mgr->isDownlaodOver);
  EXPECT_EQ(mgr->furnitureList, (std::vector<std::string>{"HotPotShop", "ShoppingShop", "GymShop"}));
  EXPECT_EQ(mgr->smallShops, (std::vector<std::string>{"HotPotShop", "ShoppingShop"}));
  EXPECT_EQ(mgr->bigShops, (std::vector<std::string>{"GymShop"}));
  ASSERT_EQ(mgr->furnitureModelListDic.count("HotPotShop"), 1u);
  const auto& items = mgr->furnitureModelListDic.at("HotPotShop");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].FurnitureID, "HotPotShopClerkNpc");
  EXPECT_EQ(items[1].FurnitureID, "HotPotShopTable");
  ASSERT_EQ(mgr->furnitureListDic.count("GymShopMat"), 1u);
  EXPECT_EQ(mgr->furnitureListDic.at("HotPotShopTable").size(), 3u);
  // The dictionary goes from an item's ID to its rows in sheet order, so index 2 is the third row,
  // whose upgrade costs 300.
  EXPECT_EQ(mgr->furnitureListDic.at("HotPotShopTable")[2].UpgradePrice, 300);
  EXPECT_EQ(mgr->_spineAnimation.size(), 9u);
  EXPECT_EQ(mgr->_customerSpine.size(), 2u);
  EXPECT_EQ(mgr->ClerkSpineAnimList, (std::vector<std::string>{"walk", "idle", "walk_back", "work"}));
  // No configuration host: the download fails at once and the shipped defaults are read in the same frame.
  ASSERT_TRUE(mgr->ShopDefaultConfigDic);
  EXPECT_EQ(mgr->ShopDefaultConfigDic->size(), 3u);
  EXPECT_EQ(mgr->ShopDefaultConfigDic->at(ShopsTypeEnum::GymShop).buyShopCostMoney, 60000);
  EXPECT_EQ(mgr->shopDefaultsSource, "shipped");
}

TEST_F(ShopsMgrTest, StoredLedgerWinsOverTheSheetAndIsKept) {
  auto& prefs = engine::PrefStore::Shared();
  // Stored before the manager exists, because the ledger is merged in while the defaults are read.
  // The sheet's 100 must then give way to 250 in the table, and the key must keep its value.
  prefs.SetInt("HotPotShop_shopDefaultMoney", 250);
  auto* mgr = Make<ShopsMgr>("ShopsMgr");
  Frame();
  ASSERT_TRUE(mgr->ShopDefaultConfigDic);
  EXPECT_EQ(mgr->ShopDefaultConfigDic->at(ShopsTypeEnum::HotPotShop).shopDefaultMoney, 250);
  EXPECT_EQ(prefs.GetInt("HotPotShop_shopDefaultMoney", -1), 250);
  // A kind without a stored ledger gets the sheet's, and the key is created.
  EXPECT_EQ(prefs.GetInt(PlayerPrefsKeys::ShopDefaultMoneyKey("ShoppingShop"), -1), 800);
  EXPECT_EQ(prefs.GetInt("GymShop_shopDefaultMoney", -1), 15000);
}

TEST_F(ShopsMgrTest, SkeletonLookups) {
  Resource(
      "Config/ClerkInformationSheet.json",
      R"([{"SpineName":"Twin","Path":"first"},{"SpineName":"Other","Path":"other"},{"SpineName":"Twin","Path":"second"}])");
  Resource("Config/CustomerInformationSheet.json",
           R"([{"SpineName":"Girl","Path":"girl1"},{"SpineName":"Girl","Path":"girl2"},{"SpineName":"NoPath"}])");
  auto* mgr = Make<ShopsMgr>("ShopsMgr");
  Frame();
  // Rows 0 and 2 are both named Twin, and the later one wins. Matching is case-sensitive, so
  // "twin" finds nothing.
  EXPECT_EQ(mgr->GetLocalizedValue("Twin"), "second");
  EXPECT_EQ(mgr->GetLocalizedValue("Other"), "other");
  EXPECT_EQ(mgr->GetLocalizedValue("Nobody"), "");
  EXPECT_EQ(mgr->GetLocalizedValue("twin"), "");
  EXPECT_EQ(mgr->GetCustomerValue("Girl"), "girl2");
  // A row without a Path gives the same empty text as an unknown name, so a caller cannot tell the
  // two apart.
  EXPECT_EQ(mgr->GetCustomerValue("NoPath"), "");
  // Twin exists only in the clerk sheet; the two lookups do not fall back on each other.
  EXPECT_EQ(mgr->GetCustomerValue("Twin"), "");
  ASSERT_EQ(mgr->_customerSpine.size(), 3u);
  EXPECT_EQ(mgr->_customerSpine[2].ClerkAnimation, "");
}

TEST_F(ShopsMgrTest, AnimationListByIndex) {
  Resource("Config/ClerkSpineAimInfo.json", R"({"ClerkSpineAimInfoList":["walk","","walk_back","work"]})");
  auto* mgr = Make<ShopsMgr>("ShopsMgr");
  Frame();
  EXPECT_EQ(mgr->GetClerkSpineAnimListValue(0), "walk");
  // An empty entry is a valid value and keeps its place, so the names after it do not shift.
  EXPECT_EQ(mgr->GetClerkSpineAnimListValue(1), "");
  EXPECT_EQ(mgr->GetClerkSpineAnimListValue(3), "work");
  // Capturing starts here so that only the two calls outside 0 to 3 are counted. Each returns an
  // empty text like entry 1 does, and the error line is what sets them apart.
  engine::LogCapture log;
  EXPECT_EQ(mgr->GetClerkSpineAnimListValue(4), "");
  EXPECT_EQ(mgr->GetClerkSpineAnimListValue(-1), "");
  EXPECT_EQ(log.Errors(), 2);
}

TEST_F(ShopsMgrTest, ReturnSkeletonGivesTheSkeletonText) {
  Resource("Skeletons/Clerk/HotPot.json", R"({"skeleton":{"spine":"3.6"}})");
  auto* mgr = Make<ShopsMgr>("ShopsMgr");
  Frame();
  // The sheet's Path has no extension; ReturnSkeleton adds .json, as the logged name of the
  // missing file below also shows.
  EXPECT_EQ(mgr->ReturnSkeleton(mgr->GetLocalizedValue("HotPotClerk")), R"({"skeleton":{"spine":"3.6"}})");
  engine::LogCapture log;
  EXPECT_EQ(mgr->ReturnSkeleton("Skeletons/Clerk/Missing"), "");
  EXPECT_TRUE(log.Contains("Skeletons/Clerk/Missing.json"));
}

TEST_F(ShopsMgrTest, SecondManagerRemovesItselfAndKeepsTheFirst) {
  auto* first = Make<ShopsMgr>("ShopsMgr");
  Frame();
  auto* second = Make<ShopsMgr>("ShopsMgr2");
  // The second node is destroyed during the next frame, which leaves the raw pointer dangling. The
  // handle can still be tested afterwards and then reads as false.
  engine::Handle<engine::Node> secondNode = second->GetNode()->Self();
  EXPECT_EQ(ShopsMgr::Instance(), first);
  Frame();
  EXPECT_FALSE(secondNode);
  EXPECT_EQ(ShopsMgr::Instance(), first);
  EXPECT_TRUE(first->GetNode()->KeptAcrossLoads());
  // The first manager survives a scene change.
  engine::World::Get().ClearScene();
  Frame();
  EXPECT_EQ(ShopsMgr::Instance(), first);
}

TEST_F(ShopsMgrTest, IndexWithoutAnObjectOpensWithNothing) {
  // This is valid JSON of the wrong shape, which the manager treats as an empty index: the gate
  // opens with no shops. The start-up check refuses the same text, and text that does not parse
  // keeps the gate shut.
  Resource("Config/FurnitureConfig.json", "[]");
  engine::LogCapture log;
  auto* mgr = Make<ShopsMgr>("ShopsMgr");
  Frame();
  EXPECT_TRUE(mgr->isDownlaodOver);
  EXPECT_TRUE(mgr->furnitureList.empty());
  EXPECT_TRUE(mgr->furnitureModelListDic.empty());
  EXPECT_TRUE(log.Contains("Config/FurnitureConfig.json"));
}

TEST_F(ShopsMgrTest, SheetWithoutAnObjectIsSkippedButKeepsItsName) {
  Resource("Config/FurnitureJson/ShoppingShop.json", "null");
  engine::LogCapture log;
  auto* mgr = Make<ShopsMgr>("ShopsMgr");
  Frame();
  EXPECT_TRUE(mgr->isDownlaodOver);
  // The name stays in the list while its sheet is absent from the dictionary, so code that goes
  // from a name to its sheet must allow for a missing entry.
  EXPECT_EQ(mgr->furnitureList.size(), 3u);
  EXPECT_EQ(mgr->furnitureModelListDic.count("ShoppingShop"), 0u);
  EXPECT_EQ(mgr->furnitureModelListDic.count("GymShop"), 1u);
  EXPECT_TRUE(log.Contains("Config/FurnitureJson/ShoppingShop.json"));
}

// One furniture table to replace or remove, with the start of the message that both the log and
// the start-up check must give.
struct StopCase {
  const char* file;
  std::string text;  // empty: the file is removed
  const char* message;
};

void PrintTo(const StopCase& c, std::ostream* os) {
  *os << c.message;
}

class FurnitureStopTest : public ConfigFixture, public ::testing::WithParamInterface<StopCase> {};

TEST_P(FurnitureStopTest, BadFurnitureTablesKeepTheGateShutAndNameTheFileAndRow) {
  const StopCase& c = GetParam();
  if (c.text.empty())
    RemoveResource(c.file);
  else
    Resource(c.file, c.text);
  engine::LogCapture log;
  auto* mgr = Make<ShopsMgr>("ShopsMgr");
  Frame();
  EXPECT_FALSE(mgr->isDownlaodOver);
  // Nothing of a half-read index reaches the game.
  EXPECT_TRUE(mgr->furnitureList.empty());
  EXPECT_TRUE(mgr->furnitureModelListDic.empty());
  // All three containers stay empty even when the bad sheet comes after good ones, so they are
  // filled only once every sheet has passed.
  EXPECT_TRUE(mgr->furnitureListDic.empty());
  EXPECT_TRUE(log.Contains(c.message)) << c.message;
  // The other sheets are still read.
  EXPECT_EQ(mgr->_spineAnimation.size(), 9u);
  EXPECT_TRUE(mgr->ShopDefaultConfigDic);
  // A find result of 0 means the text starts with the message, which leaves room for further
  // detail after it, such as where the JSON failed to parse.
  EXPECT_EQ(ShopsMgr::CheckShippedTables().find(c.message), 0u) << ShopsMgr::CheckShippedTables();
}

// Kinds and item IDs must be unique across all sheets, not just within one. HotPotShop comes first
// in the index, so a GymShop sheet that claims its kind, or repeats HotPotShopTable as its second
// item, is the one named. An UpgradePrice of "9" in quotes is refused here, although the shop
// defaults accept numbers written as text.
INSTANTIATE_TEST_SUITE_P(
    Tables, FurnitureStopTest,
    ::testing::Values(
        StopCase{"Config/FurnitureConfig.json", "", "Config/FurnitureConfig.json: not found"},
        StopCase{"Config/FurnitureConfig.json", "{\"FurnitureList\":[", "Config/FurnitureConfig.json: not valid JSON"},
        StopCase{"Config/FurnitureJson/GymShop.json", "", "Config/FurnitureJson/GymShop.json: not found"},
        StopCase{"Config/FurnitureJson/GymShop.json", configtest::Sheet("HotPotShop", {"Other"}),
                 "Config/FurnitureJson/GymShop.json: ShopEnum \"HotPotShop\" is already the kind of "
                 "Config/FurnitureJson/HotPotShop.json"},
        StopCase{
            "Config/FurnitureJson/GymShop.json", configtest::Sheet("GymShop", {"GymShopBike", "HotPotShopTable"}),
            "Config/FurnitureJson/GymShop.json: ShopFurniture[1]: FurnitureID \"HotPotShopTable\" is listed twice"},
        StopCase{
            "Config/FurnitureJson/ShoppingShop.json",
            R"({"ShopEnum":"ShoppingShop","ShopFurniture":[{"FurnitureID":"S","Furniture":[{"UpgradePrice":"9"}]}]})",
            "Config/FurnitureJson/ShoppingShop.json: \"ShopFurniture[0].Furniture[0].UpgradePrice\" is not an "
            "integer"}),
    testnames::ByPrint());

}  // namespace
