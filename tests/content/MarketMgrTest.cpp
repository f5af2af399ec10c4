/*
 * Checks how MarketMgr turns layout JSON into shared SkinsItem entries. A layout loaded with a
 * name is filed in marketDic under that name, its items are also appended to skinsItemList, and
 * its picture folder becomes imagePath. Most tests call LoadJsonConfig directly with inline text.
 * The gate tests instead put a ShopsMgr beside the manager and run frames until homeLoadFinished,
 * which depends on the furniture tables being there first. The one-argument reader creates nodes
 * and passes each to a static hook.
 */
#include "content/MarketMgr.h"

#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "content/ShopsMgr.h"
#include "platform/render/Camera.h"

namespace {

using configtest::ConfigFixture;

class MarketMgrTest : public ConfigFixture {
 protected:
  // The hook is static and outlives the manager, and one test stores a lambda in it that refers to
  // a local vector. Clearing it here keeps a later test from calling into a dead stack frame.
  void TearDown() override {
    MarketMgr::SkinItemDataInfoInitData = nullptr;
    ConfigFixture::TearDown();
  }
  static std::vector<int> Orders(const std::vector<std::shared_ptr<SkinsItem>>& items) {
    std::vector<int> out;
    for (const auto& i : items) out.push_back(i->orderLayer);
    return out;
  }
};

// The order number belongs to the slot, not the attachment: Zeta gets 10, both attachments of
// Alpha share 9, and Mid gets 8.
TEST_F(MarketMgrTest, SlotsDrawFirstInFrontAndAttachmentsKeepFileOrder) {
  auto* mgr = Make<MarketMgr>("MarketMgr");
  // Slot names out of alphabetical order: file order must win.
  ASSERT_TRUE(mgr->LoadJsonConfig(R"({"skeleton":{"images":"images/Shop/"},"skins":{"default":{
      "Zeta":{"z1":{"x":1,"y":2,"width":3,"height":4,"canClick":true}},
      "Alpha":{"a2":{"x":"5.5"},"a1":{"canClick":false}},
      "Mid":{"m":{}}}}})",
                                  "Shop"));
  const auto& items = mgr->marketDic.at("Shop");
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(Orders(items), (std::vector<int>{10, 9, 9, 8}));
  EXPECT_EQ(items[0]->skinName, "Zeta");
  EXPECT_EQ(items[1]->skinName, "Alpha");
  // Only a2 has an x, so 5.5 at index 1 proves that a2 stays ahead of a1 as in the text. It also
  // shows that a number written as a string is accepted.
  EXPECT_EQ(items[1]->pos_x, 5.5f);
  EXPECT_EQ(items[2]->skinName, "Alpha");
  EXPECT_EQ(items[3]->skinName, "Mid");
  EXPECT_EQ(items[0]->pos_x, 1);
  EXPECT_EQ(items[0]->pos_y, 2);
  EXPECT_EQ(items[0]->width, 3);
  EXPECT_EQ(items[0]->height, 4);
  // An attachment without fields still yields an item, with zero for its size.
  EXPECT_EQ(items[3]->width, 0);
  EXPECT_EQ(items[0]->imagePath, "images/Shop/");
  EXPECT_EQ(mgr->imagePath, "images/Shop/");
  // No camera: the layout position is the world position.
  EXPECT_EQ(items[0]->localPostion, engine::Vec3(1, 2, 0));
  // Both readers append to the shared list, in reading order.
  ASSERT_EQ(mgr->skinsItemList.size(), 4u);
  // Compares pointers: both containers hold the same object, not a copy.
  EXPECT_EQ(mgr->skinsItemList[0], items[0]);
}

TEST_F(MarketMgrTest, ThreeSlotsDrawAtTenNineAndEight) {
  auto* mgr = Make<MarketMgr>("MarketMgr");
  ASSERT_TRUE(mgr->LoadJsonConfig(configtest::Layout({"a", "b", "c"}), "Three"));
  EXPECT_EQ(Orders(mgr->marketDic.at("Three")), (std::vector<int>{10, 9, 8}));
}

// isDefault records whether canClick was written at all, whatever its value. A missing flag leaves
// both false, while an explicit false gives canClick false and isDefault true. The text "True"
// counts as true.
TEST_F(MarketMgrTest, CanClickAndIsDefault) {
  auto* mgr = Make<MarketMgr>("MarketMgr");
  ASSERT_TRUE(mgr->LoadJsonConfig(R"({"skeleton":{},"skins":{"default":{
      "none":{"none":{}}, "no":{"no":{"canClick":false}}, "yes":{"yes":{"canClick":true}}, "text":{"text":{"canClick":"True"}}}}})",
                                  "Flags"));
  const auto& items = mgr->marketDic.at("Flags");
  ASSERT_EQ(items.size(), 4u);
  EXPECT_FALSE(items[0]->canClick);
  EXPECT_FALSE(items[0]->isDefault);
  EXPECT_FALSE(items[1]->canClick);
  EXPECT_TRUE(items[1]->isDefault);
  EXPECT_TRUE(items[2]->canClick);
  EXPECT_TRUE(items[2]->isDefault);
  EXPECT_TRUE(items[3]->canClick);
  // A layout without a picture folder keeps the one before (empty at start).
  EXPECT_EQ(items[0]->imagePath, "");
}

// The lookup goes by slot name, so one name can match several items and the last one read wins.
// Table holds x 1 and then x 2, and 2 is returned. Letter case matters, and an unknown name gives
// null.
TEST_F(MarketMgrTest, GetFurnitureByNameFindsTheLaterAttachment) {
  auto* mgr = Make<MarketMgr>("MarketMgr");
  ASSERT_TRUE(mgr->LoadJsonConfig(R"({"skeleton":{},"skins":{"default":{
      "Table":{"first":{"x":1},"second":{"x":2}}, "Other":{"o":{"x":3}}}}})",
                                  "A"));
  auto found = mgr->GetFurnitureByName("Table");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->pos_x, 2);
  EXPECT_FALSE(mgr->GetFurnitureByName("table"));
  EXPECT_FALSE(mgr->GetFurnitureByName("Missing"));
  // A later layout with the same slot name wins, and the entry is shared with marketDic.
  ASSERT_TRUE(mgr->LoadJsonConfig(R"({"skeleton":{},"skins":{"default":{"Table":{"t":{"x":9}}}}})", "B"));
  EXPECT_EQ(mgr->GetFurnitureByName("Table")->pos_x, 9);
  mgr->GetFurnitureByName("Table")->canClick = true;
  EXPECT_TRUE(mgr->marketDic.at("B")[0]->canClick);
}

struct BadLayout {
  const char* name;
  const char* text;
  // A piece of the message the log must contain, not the whole line.
  const char* reason;
};

void PrintTo(const BadLayout& c, std::ostream* os) {
  *os << c.name;
}

// MarketMgrTest already brings in the gtest Test base, so only the parameter interface is added
// here.
class BadLayoutTest : public MarketMgrTest, public ::testing::WithParamInterface<BadLayout> {};

// A good layout goes in first, so that there is something a failed read could damage: one item and
// the folder images/Kept/.
TEST_P(BadLayoutTest, AFailedReadChangesNothing) {
  auto* mgr = Make<MarketMgr>("MarketMgr");
  ASSERT_TRUE(mgr->LoadJsonConfig(configtest::Layout({"a"}, "images/Kept/"), "Good"));
  // Capturing starts after the good load, so the count of one error covers the bad text alone.
  engine::LogCapture log;
  EXPECT_FALSE(mgr->LoadJsonConfig(GetParam().text, "Bad"));
  EXPECT_EQ(mgr->marketDic.count("Bad"), 0u);
  EXPECT_EQ(mgr->skinsItemList.size(), 1u);
  // Several bad texts name a valid folder x/ and are wrong only inside their slots. The folder may
  // therefore be stored only once the whole text has been read.
  EXPECT_EQ(mgr->imagePath, "images/Kept/");
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_TRUE(log.Contains(GetParam().reason)) << GetParam().reason;
}

// The cases run from a broken text down to a single wrong field, where the message gives the path,
// such as skins.default.s.a. A null number is refused although a missing one is fine, and canClick
// 1 is refused although the text "True" is accepted.
INSTANTIATE_TEST_SUITE_P(
    Layouts, BadLayoutTest,
    ::testing::Values(
        BadLayout{"NotJson", "{", "not valid JSON"},
        BadLayout{"NoSkeleton", R"({"skins":{"default":{}}})", "no \"skeleton\""},
        BadLayout{"NoSkins", R"({"skeleton":{"images":"x/"}})", "no \"skins\" -> \"default\""},
        BadLayout{"NoDefault", R"({"skeleton":{"images":"x/"},"skins":{"other":{}}})", "no \"skins\" -> \"default\""},
        BadLayout{"SkinsArray", R"({"skeleton":{"images":"x/"},"skins":[{"name":"default"}]})", "no \"skins\""},
        BadLayout{"BadNumber", R"({"skeleton":{"images":"x/"},"skins":{"default":{"s":{"a":{"x":"left"}}}}})",
                  "skins.default.s.a: \"x\" \"left\" is not a number"},
        BadLayout{"NullNumber", R"({"skeleton":{"images":"x/"},"skins":{"default":{"s":{"a":{"y":null}}}}})",
                  "\"y\" null is not a number"},
        BadLayout{"BadFlag", R"({"skeleton":{"images":"x/"},"skins":{"default":{"s":{"a":{"canClick":1}}}}})",
                  "\"canClick\" 1 is not a boolean"},
        BadLayout{"SlotNotObject", R"({"skeleton":{"images":"x/"},"skins":{"default":{"s":3}}})",
                  "skins.default.s is not an object"}),
    [](const auto& tp) { return std::string(tp.param.name); });

// The first layout stays as it was and nothing of the second gets in: the shared list holds 1
// item, not 3.
TEST_F(MarketMgrTest, ASecondLayoutUnderATakenNameIsRefused) {
  auto* mgr = Make<MarketMgr>("MarketMgr");
  ASSERT_TRUE(mgr->LoadJsonConfig(configtest::Layout({"a"}), "Shop"));
  engine::LogCapture log;
  EXPECT_FALSE(mgr->LoadJsonConfig(configtest::Layout({"b", "c"}), "Shop"));
  EXPECT_EQ(mgr->marketDic.at("Shop").size(), 1u);
  EXPECT_EQ(mgr->skinsItemList.size(), 1u);
  EXPECT_TRUE(log.Contains("Shop is already loaded"));
}

TEST_F(MarketMgrTest, GateWaitsForTheFurnitureTablesThenFilesEveryLayout) {
  auto* market = Make<MarketMgr>("MarketMgr");
  Frames(3);
  // No shop tables yet: the gate stays shut.
  EXPECT_FALSE(market->homeLoadFinished);
  auto* shops = Make<ShopsMgr>("ShopsMgr");
  ASSERT_TRUE(FramesUntil([market] { return market->homeLoadFinished; }, 10));
  // The gate may open only after the shop tables are done, so this flag must already be set here.
  EXPECT_TRUE(shops->isDownlaodOver);
  ASSERT_EQ(market->marketDic.size(), 3u);
  EXPECT_EQ(market->marketDic.at("HotPotShop").size(), 3u);
  EXPECT_EQ(market->marketDic.at("ShoppingShop").size(), 1u);
  EXPECT_EQ(market->marketDic.at("GymShop").size(), 2u);
  EXPECT_EQ(market->marketDic.at("HotPotShop")[0]->imagePath, "images/Test/");
  // The sum of the three layouts: 3 + 1 + 2.
  EXPECT_EQ(market->skinsItemList.size(), 6u);
  // The last layout read was GymShop's.
  EXPECT_EQ(market->imagePath, "images/GymShop/");
  EXPECT_EQ(market->GetFurnitureByName("Mat_0")->orderLayer, 8);
}

// ShopsMgr is present, but its index file is not. Ten frames is the same number within which the
// gate opens in the working case.
TEST_F(MarketMgrTest, GateStaysShutWhileTheIndexFails) {
  RemoveResource("Config/FurnitureConfig.json");
  auto* market = Make<MarketMgr>("MarketMgr");
  Make<ShopsMgr>("ShopsMgr");
  Frames(10);
  EXPECT_FALSE(market->homeLoadFinished);
}

// An open gate does not promise that every layout is there. One layout lacks its skeleton and
// another has no file; each is logged and left out, and only HotPotShop is filed.
TEST_F(MarketMgrTest, GateLeavesOutABadLayoutAndStillOpens) {
  // Both resource changes come before the managers are made, so the first read already meets them.
  Resource("Config/FurniturePostion/ShoppingShop/PostionConfig.json", R"({"skins":{}})");
  RemoveResource("Config/FurniturePostion/GymShop/PostionConfig.json");
  engine::LogCapture log;
  auto* market = Make<MarketMgr>("MarketMgr");
  Make<ShopsMgr>("ShopsMgr");
  ASSERT_TRUE(FramesUntil([market] { return market->homeLoadFinished; }, 10));
  EXPECT_EQ(market->marketDic.size(), 1u);
  EXPECT_EQ(market->marketDic.count("HotPotShop"), 1u);
  EXPECT_TRUE(log.Contains("layout ShoppingShop: no \"skeleton\""));
  EXPECT_TRUE(log.Contains("Config/FurniturePostion/GymShop/PostionConfig.json: not found"));
}

TEST_F(MarketMgrTest, PositionsGoThroughTheMainCamera) {
  engine::Node* camNode = engine::Node::Create("MainCamera");
  camNode->SetLocalPosition(engine::Vec3(3, 4, -10));
  auto* cam = camNode->AddComponent<engine::Camera>();
  cam->orthographicSize = 2;
  auto* mgr = Make<MarketMgr>("MarketMgr");
  ASSERT_TRUE(mgr->LoadJsonConfig(R"({"skeleton":{},"skins":{"default":{"s":{"a":{"x":100,"y":50}}}}})", "Cam"));
  // No frame runs between the load and the checks, so the position is worked out during the load
  // and the camera has to exist before it.
  engine::Vec3 expected = cam->ScreenToWorldPoint(engine::Vec3(100, 50, 0));
  // Items lie in the plane z = 0, whatever depth the camera conversion returns.
  expected.z = 0;
  const auto& item = *mgr->marketDic.at("Cam")[0];
  EXPECT_EQ(item.localPostion, expected);
  // Guards the test itself: if the camera left the point at (100, 50), the check above would pass
  // without any conversion.
  EXPECT_NE(item.localPostion, engine::Vec3(100, 50, 0));
  EXPECT_EQ(item.pos_x, 100);
}

// This reader takes no layout name, so nothing is filed in marketDic, while skinsItemList and
// imagePath are still updated.
TEST_F(MarketMgrTest, OneArgumentReaderLaysItemsOutThroughTheHook) {
  Resource("Prefabs/SkinItem.json", R"({"name":"SkinItem"})");
  engine::Node* parent = engine::Node::Create("ItemParent");
  auto* mgr = Make<MarketMgr>("MarketMgr");
  mgr->itemChild = "Prefabs/SkinItem";
  mgr->itemParent = parent->Self();
  std::vector<std::pair<std::string, int>> seen;
  MarketMgr::SkinItemDataInfoInitData = [&](engine::Node* node, const std::shared_ptr<SkinsItem>& item) {
    seen.emplace_back(node->name, item->orderLayer);
  };
  mgr->test();
  ASSERT_EQ(parent->ChildCount(), 2);
  EXPECT_EQ(parent->Child(0)->name, "Cloud_0");
  EXPECT_EQ(parent->Child(1)->name, "Cloud_1");
  // The hook runs once per item in layout order, and the node already has its final name by then.
  // With two items the numbers are 9 and 8: the last still gets 8, as in the layouts of three
  // slots.
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"Cloud_0", 9}, {"Cloud_1", 8}}));
  EXPECT_TRUE(mgr->marketDic.empty());
  EXPECT_EQ(mgr->skinsItemList.size(), 2u);
  EXPECT_EQ(mgr->imagePath, "images/BG/");
}

// No itemChild is set here, so there is nothing to create nodes from. The call returns false and
// logs exactly one error.
TEST_F(MarketMgrTest, OneArgumentReaderWithoutATemplateLogs) {
  auto* mgr = Make<MarketMgr>("MarketMgr");
  engine::LogCapture log;
  EXPECT_FALSE(mgr->LoadJsonConfig(configtest::Layout({"a"})));
  EXPECT_EQ(log.Errors(), 1);
}

TEST_F(MarketMgrTest, FirstManagerKeepsTheSlot) {
  auto* first = Make<MarketMgr>("MarketMgr");
  auto* second = Make<MarketMgr>("MarketMgr2");
  // The handle is taken while the second node is still alive. After the frame that node is gone,
  // so the raw pointer must not be used again, but the handle can still be tested and reads as
  // false.
  engine::Handle<engine::Node> secondNode = second->GetNode()->Self();
  Frame();
  EXPECT_EQ(MarketMgr::Instance(), first);
  EXPECT_FALSE(secondNode);
  EXPECT_FALSE(first->GetNode()->KeptAcrossLoads());
}

TEST_F(MarketMgrTest, SelectionStartsEmpty) {
  auto* mgr = Make<MarketMgr>("MarketMgr");
  EXPECT_EQ(mgr->curShopName, ShopsTypeEnum::None);
  EXPECT_EQ(mgr->floorInfo, FloorInfoType::None);
  EXPECT_EQ(mgr->floorPos, FloorPosType::None);
  EXPECT_EQ(mgr->imagePath, "");
}

}  // namespace
