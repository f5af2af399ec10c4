// The shipped tables, read through the real managers, and the start-up check
// that stops the game on a content error.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ConfigFixture.h"
#include "app/StateDump.h"
#include "content/CDKeyMgr.h"
#include "content/ContentManagers.h"
#include "content/MarketMgr.h"
#include "content/ShopsMgr.h"
#include "platform/core/ComponentRegistry.h"
#include "support/ParamNames.h"

namespace {

using configtest::ConfigFixture;

// Tests start on the tables that ConfigFixture lays down and move to the shipped folder only by
// calling UseShipped, so this one class covers both sets.
class ShippedTablesTest : public ConfigFixture {
 protected:
  // Call this before a manager runs its first frame or a check is called, because that is when the
  // tables are read from the current root.
  void UseShipped() { engine::Resources::SetRoot(configtest::ShippedResources()); }
};

TEST_F(ShippedTablesTest, ShippedTablesPassTheStartUpCheck) {
  UseShipped();
  EXPECT_EQ(ShopsMgr::CheckShippedTables(), "");
  EXPECT_EQ(CDKeyMgr::CheckShippedTables(), "");
}

TEST_F(ShippedTablesTest, ShippedTablesFollowTheGameRules) {
  UseShipped();
  engine::LogCapture log;
  auto* shops = Make<ShopsMgr>("ShopsMgr");
  auto* market = Make<MarketMgr>("MarketMgr");
  auto* keys = Make<CDKeyMgr>("CDKeyMgr");
  // The layouts are not ready when MarketMgr is made, so frames run until it reports them loaded.
  // Asserting here keeps the loop below from blaming every shop for a load that never finished.
  ASSERT_TRUE(FramesUntil([&] { return market->homeLoadFinished; }, 10));
  EXPECT_EQ(log.Errors(), 0);
  ASSERT_TRUE(shops->isDownlaodOver);
  ASSERT_TRUE(shops->ShopDefaultConfigDic);
  EXPECT_EQ(shops->shopDefaultsSource, "shipped");
  EXPECT_EQ(keys->cdkeySource, "shipped");
  EXPECT_FALSE(keys->cdkeyItemList.empty());

  ASSERT_FALSE(shops->smallShops.empty());
  ASSERT_FALSE(shops->bigShops.empty());
  for (const auto* list : {&shops->smallShops, &shops->bigShops}) {
    // The address tells which of the two lists is being walked, which later decides the expected
    // clerk count: 2 for a small shop, 4 for a big one.
    const bool small = list == &shops->smallShops;
    for (const std::string& name : *list) {
      SCOPED_TRACE(name);
      auto kind = ParseShopsTypeEnum(name);
      // The three assertions guard the lookups below: an empty kind must not be dereferenced, and
      // at() throws on a missing key.
      ASSERT_TRUE(kind);
      ASSERT_EQ(shops->furnitureModelListDic.count(name), 1u);
      ASSERT_EQ(shops->ShopDefaultConfigDic->count(*kind), 1u);
      EXPECT_EQ(market->marketDic.count(name), 1u);
      const ShopDefaultConfig& d = shops->ShopDefaultConfigDic->at(*kind);
      EXPECT_GT(d.buyShopCostMoney, 0);
      EXPECT_GE(d.shopDefaultMoney, 0);
      EXPECT_GE(d.startBusinessTime, 0);
      EXPECT_LE(d.endBusinessTime, 24);
      // Together with the two bounds above, this keeps opening hours within one day: 6 to 24
      // passes, while 20 to 8 fails, so no shop may stay open past midnight.
      EXPECT_LT(d.startBusinessTime, d.endBusinessTime);

      const auto& items = shops->furnitureModelListDic.at(name);
      EXPECT_GE(items.size(), 4u);
      EXPECT_LE(items.size(), 6u);
      int clerkItems = 0;
      for (const FurnitureModel& item : items) {
        SCOPED_TRACE(item.FurnitureID);
        EXPECT_GE(item.Furniture.size(), 3u);
        EXPECT_LE(item.Furniture.size(), 6u);
        EXPECT_EQ(shops->furnitureListDic.count(item.FurnitureID), 1u);
        // The clerk item is recognised by its ID alone, for example HotPotShopClerkNpc in the
        // HotPotShop sheet. Counting the matches catches both a sheet without one and a sheet that
        // lists it twice.
        if (item.FurnitureID != name + "ClerkNpc") continue;
        ++clerkItems;
        EXPECT_EQ(item.ViewStateEnum, RightViewStateEnum::ClerkInfo);
        EXPECT_EQ(item.ClerkNpcNum, small ? 2 : 4);
      }
      EXPECT_EQ(clerkItems, 1);
    }
  }
  EXPECT_EQ(shops->_spineAnimation.size(), 9u);
  EXPECT_GE(shops->_customerSpine.size(), 6u);
  // The characters play animation entries 0 to 3, so fewer than four names would leave an index
  // without an animation.
  EXPECT_GE(shops->ClerkSpineAnimList.size(), 4u);
  // A lookup by name returns the last row with that name, so this fails if two rows share a
  // SpineName but differ in Path.
  for (const auto& row : shops->_spineAnimation) EXPECT_EQ(shops->GetLocalizedValue(row.SpineName), row.Path);
}

// One resource file to replace, its new text, and the complete message the check must then return.
struct Broken {
  const char* file;
  const char* text;
  const char* message;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the message instead of the
// raw bytes of the struct.
void PrintTo(const Broken& c, std::ostream* os) {
  *os << c.message;
}

class BrokenShippedTest : public ShippedTablesTest, public ::testing::WithParamInterface<Broken> {};

TEST_P(BrokenShippedTest, CheckNamesTheFileAndTheRow) {
  // Only this file changes and the rest of the fixture's tables stay valid, so the message can be
  // traced to this one replacement.
  Resource(GetParam().file, GetParam().text);
  EXPECT_EQ(ShopsMgr::CheckShippedTables(), GetParam().message);
}

// The file named is not always the file replaced. Defaults with a row for HotPotShop alone leave
// SmallShops[1], ShoppingShop, without one, so the message points at the index that lists it.
// Listing KtvShop in the index points at its absent sheet instead. Clerk rows count from 0 and sit
// one below the kind number: kind 7 needs row 6, and two rows end at row 1.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenShippedTest,
    ::testing::Values(
        Broken{"Config/FurnitureConfig.json", "[]", "Config/FurnitureConfig.json: the top level is not an object"},
        Broken{"Config/FurnitureConfig.json", R"({"FurnitureList":["HotPotShop"],"SmallShops":["HotPotShop","Shop"]})",
               "Config/FurnitureConfig.json: SmallShops[1] \"Shop\" is not a shop kind"},
        Broken{"Config/FurnitureConfig.json", R"({"FurnitureList":["HotPotShop"],"BigShops":["GymShop"]})",
               "Config/FurnitureConfig.json: BigShops[0] \"GymShop\" has no furniture sheet"},
        Broken{"Config/FurnitureConfig.json", R"({"FurnitureList":["HotPotShop","KtvShop"],"BigShops":["KtvShop"]})",
               "Config/FurnitureJson/KtvShop.json: not found"},
        Broken{"Config/FurnitureJson/ShoppingShop.json", "7",
               "Config/FurnitureJson/ShoppingShop.json: the top level is not an object"},
        Broken{"Config/FurnitureJson/ShoppingShop.json", R"({"ShopEnum":"Shopping","ShopFurniture":[]})",
               "Config/FurnitureJson/ShoppingShop.json: ShopEnum \"Shopping\" is not a shop kind"},
        Broken{
            "Config/ShopDefaultConfig.json",
            R"([{"shopType":"HotPotShop","buyShopCostMoney":1,"shopDefaultMoney":1,"startBusinessTime":8,"endBusinessTime":20}])",
            "Config/FurnitureConfig.json: SmallShops[1] \"ShoppingShop\" has no row in Config/ShopDefaultConfig.json"},
        Broken{"Config/ClerkInformationSheet.json", R"([{"SpineName":"A"},{"SpineName":"B"}])",
               "Config/ClerkInformationSheet.json: 2 rows, but shop kind 7 needs row 6"},
        Broken{"Config/CustomerInformationSheet.json", R"([{"SpineName":"A"},"B"])",
               "Config/CustomerInformationSheet.json: [1] is not an object"},
        Broken{"Config/ClerkSpineAimInfo.json", R"({"ClerkSpineAimInfoList":["walk","idle"]})",
               "Config/ClerkSpineAimInfo.json: ClerkSpineAimInfoList has 2 names; the characters play entries 0 to 3"},
        Broken{"Config/ClerkSpineAimInfo.json", R"({"ClerkSpineAimInfoList":"walk"})",
               "Config/ClerkSpineAimInfo.json: \"ClerkSpineAimInfoList\" is not an array of strings"},
        Broken{"Config/FurniturePostion/GymShop/PostionConfig.json",
               R"({"skeleton":{},"skins":{"default":{"s":{"a":{"x":"?"}}}}})",
               "Config/FurniturePostion/GymShop/PostionConfig.json: skins.default.s.a: \"x\" \"?\" is not a number"},
        Broken{"Config/FurniturePostion/BG/PostionConfig.json", "{}",
               "Config/FurniturePostion/BG/PostionConfig.json: no \"skeleton\" object"}),
    testnames::ByPrint());

// Pictures are looked up by slot name across every layout, so no two shops may share one.
TEST_F(ShippedTablesTest, SlotNamesAreUniqueAcrossTheShopLayouts) {
  UseShipped();
  Make<ShopsMgr>("ShopsMgr");
  auto* market = Make<MarketMgr>("MarketMgr");
  ASSERT_TRUE(FramesUntil([&] { return market->homeLoadFinished; }, 10));
  // Maps each slot name to the first layout that used it, so a clash can report both layouts.
  std::map<std::string, std::string> owner;
  for (const auto& [layout, items] : market->marketDic) {
    std::set<std::string> seen;
    for (const auto& item : items) {
      // A name may repeat inside one layout, so repeats are skipped before ownership is tested.
      // Only a name first seen in this layout but already owned by another makes the emplace fail,
      // and the iterator then points at the earlier owner.
      if (!seen.insert(item->skinName).second) continue;
      auto [it, fresh] = owner.emplace(item->skinName, layout);
      EXPECT_TRUE(fresh) << item->skinName << " is in both " << it->second << " and " << layout;
    }
  }
  // Without a minimum, an empty marketDic would pass, since the loops above would have nothing to
  // compare.
  EXPECT_GT(owner.size(), 40u);
}

// This is the baseline for BrokenShippedTest: the unaltered fixture tables give no message, so any
// message there comes from the replaced file.
TEST_F(ShippedTablesTest, FixtureTablesPassTheCheck) {
  EXPECT_EQ(ShopsMgr::CheckShippedTables(), "");
}

TEST_F(ShippedTablesTest, RegistersTheManagersAndTheDumpField) {
  RegisterContentManagers();
  EXPECT_TRUE(engine::ComponentRegistry::Has("ShopsMgr"));
  EXPECT_TRUE(engine::ComponentRegistry::Has("MarketMgr"));
  EXPECT_TRUE(engine::ComponentRegistry::Has("CDKeyMgr"));
  StateDump::AddField("config", ConfigDumpField);

  // The dump is built before any manager exists, so the field function has to cope with absent
  // instances. Indexing a non-const JSON object by a missing key yields null, which also counts as
  // empty.
  nlohmann::json before = StateDump::Build()["config"];
  EXPECT_TRUE(before["shopDefaults"].is_null());
  EXPECT_TRUE(before["shops"].empty());

  Make<ShopsMgr>("ShopsMgr");
  Make<CDKeyMgr>("CDKeyMgr");
  Frame();
  nlohmann::json config = StateDump::Build()["config"];
  EXPECT_EQ(config["shopDefaults"], "shipped");
  EXPECT_EQ(config["cdkeys"], "shipped");
  EXPECT_EQ(config["smallShops"], nlohmann::json({"HotPotShop", "ShoppingShop"}));
  EXPECT_EQ(config["bigShops"], nlohmann::json({"GymShop"}));
  // Braced pairs that start with a string become a JSON object, so this compares the whole entry,
  // and an extra or missing field fails as well.
  EXPECT_EQ(config["shops"]["GymShop"], nlohmann::json({{"buyShopCostMoney", 60000},
                                                        {"shopDefaultMoney", 15000},
                                                        {"startBusinessTime", 6},
                                                        {"endBusinessTime", 24}}));
  EXPECT_EQ(config["shops"].size(), 3u);
}

}  // namespace
