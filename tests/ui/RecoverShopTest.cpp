// The shop panel's recover button: a shop bought and built on a plot is removed from it, its figures
// go, the panel closes and the same kind can be bought for the plot again.
#include <nlohmann/json.hpp>

#include "HudFixture.h"
#include "content/LanaguageManager.h"
#include "content/LocalizedText.h"
#include "mall/CreateCurArea.h"
#include "mall/GoldsSystem.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Text.h"
#include "shell/UIManager.h"

namespace {

class RecoverShopTest : public HudFixture {
 protected:
  static constexpr const char* kPlot = "CreateHomeScene/Building/Plots/Floor1_Left";
  static constexpr const char* kBuy = "Canvas/StoreRecruitPanel/StoreRecruitBG/ScrollView/Content/HotPotShop/BuyButton";
  static constexpr const char* kRecover = "Canvas/CurShopPanel/FurnitureBG/FurnView/Card/RecoveryShopButton";

  void SetUp() override {
    Boot();
    engine::PrefStore::Shared().SetInt("allMonetary", 1000000);
    GoldsSystem::instance().GetMonetary();
  }
  nlohmann::json Plot() const { return game.Dump()["plots"][0]; }
  // Buys a hot-pot shop on the first plot and waits out its construction.
  void BuyAndBuild() {
    ASSERT_TRUE(game.Tap(kPlot));
    game.Run(1);
    ASSERT_TRUE(game.Tap(kBuy));
    game.Run(1);
    ASSERT_EQ(Plot()["state"], "building");
    ASSERT_TRUE(game.RunUntil([&] { return Plot()["state"] == "built"; }, 60));
  }
  engine::Node* ShopNode() const {
    CreateCurArea* plot = game.Find(kPlot)->GetComponent<CreateCurArea>();
    return plot ? plot->curShopGo.Get() : nullptr;
  }
};

TEST_F(RecoverShopTest, TheRecoverButtonEmptiesThePlotClosesThePanelAndTheKindCanBeBoughtAgain) {
  BuyAndBuild();
  ASSERT_NE(ShopNode(), nullptr);
  ASSERT_TRUE(game.Tap(kPlot));
  game.Run(1);
  ASSERT_EQ(game.Panels(), (std::vector<std::string>{"MainMenu", "CurShop"}));
  // An upgrade leaves figures behind for the recovery to remove.
  ASSERT_TRUE(game.Tap("Canvas/CurShopPanel/FurnitureBG/FurnView/Card/CuritemUp"));
  game.Run(0.5);
  engine::PrefStore& store = engine::PrefStore::Shared();
  ASSERT_TRUE(store.HasKey(PlayerPrefsKeys::PerHoursAddGoldsKey("Floor1_Left")));

  ASSERT_TRUE(game.Tap(kRecover));
  game.Run(1);
  EXPECT_EQ(game.Panels(), std::vector<std::string>{"MainMenu"});
  EXPECT_EQ(game.Find("Canvas/CurShopPanel"), nullptr);
  const nlohmann::json dump = game.Dump();
  EXPECT_EQ(dump["plots"][0]["state"], "empty");
  EXPECT_TRUE(dump["plots"][0]["kind"].is_null());
  EXPECT_TRUE(dump["shops"].empty()) << dump["shops"];
  EXPECT_EQ(ShopNode(), nullptr);
  for (const std::string& key :
       {std::string("Floor1_Left"), PlayerPrefsKeys::BuildShopsKey("HotPotShop"),
        PlayerPrefsKeys::IsPlayAnimKey("HotPotShop"), PlayerPrefsKeys::PerHoursAddGoldsKey("Floor1_Left"),
        PlayerPrefsKeys::ConstPriceNumKey("Floor1_Left"), PlayerPrefsKeys::ShopDefaultMoneyKey("HotPotShop")})
    EXPECT_FALSE(store.HasKey(key)) << key;
  EXPECT_EQ(EventCount("RecoveryShop"), 1);

  // The plot opens the recruit list again, and the hot-pot shop is in it and can be bought.
  BuyAndBuild();
  EXPECT_EQ(Plot()["kind"], "HotPotShop");
  EXPECT_NE(ShopNode(), nullptr);
}

// The panel's button labels carry their text ids and show those ids' texts in the player's language.
TEST_F(RecoverShopTest, TheButtonLabelsShowTheirTableTexts) {
  UIManager::Instance().PushPanel(UIPanelType::CurShop);
  game.Run(0.5);
  LanaguageManager* texts = LanaguageManager::Instance();
  ASSERT_NE(texts, nullptr);
  for (auto [label, id] : {std::pair{"FurnView/Card/CuritemUp/Label", "ShopUpgrade"},
                           {"FurnView/Card/RecoveryShopButton/Label", "ShopRecover"},
                           {"closeCurShopBtn2/Label", "ShopClose"}}) {
    SCOPED_TRACE(label);
    engine::Node* n = game.Find(std::string("Canvas/CurShopPanel/FurnitureBG/") + label);
    ASSERT_NE(n, nullptr);
    auto* localized = n->GetComponent<LocalizedText>();
    ASSERT_NE(localized, nullptr);
    EXPECT_EQ(localized->key, id);
    const std::string& want = texts->GetLocalizedValue(id);
    EXPECT_NE(want, texts->missingTextString);
    EXPECT_EQ(n->GetComponent<engine::Text>()->text, want);
  }
}

}  // namespace
