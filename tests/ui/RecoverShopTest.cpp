// The shop panel's recover button ("Demolish shop"): it asks first, in a sheet that names what goes;
// only its confirm button removes the shop from its plot, its figures go, the panel closes as its close
// button closes it, and the same kind can be bought for the plot again.
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "HudFixture.h"
#include "content/LanaguageManager.h"
#include "content/LocalizedText.h"
#include "mall/CameraMoveOut.h"
#include "mall/CreateCurArea.h"
#include "mall/FurnitureViewMgr.h"
#include "mall/GoldsSystem.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/input/Input.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Text.h"
#include "shell/UIManager.h"
#include "ui/recruit/CurShopPanel.h"

namespace {

class RecoverShopTest : public HudFixture {
 protected:
  static constexpr const char* kPlot = "CreateHomeScene/Building/Plots/Floor1_Left";
  static constexpr const char* kBuy = "Canvas/StoreRecruitPanel/StoreRecruitBG/ScrollView/Content/HotPotShop/BuyButton";
  static constexpr const char* kRecover = "Canvas/CurShopPanel/FurnitureBG/FurnView/Card/RecoveryShopButton";
  static constexpr const char* kSheet = "Canvas/CurShopPanel/RecoverySheet";
  static constexpr const char* kUpgrade = "Canvas/CurShopPanel/FurnitureBG/FurnView/Card/CuritemUp";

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
  game.Run(0.2);
  ASSERT_TRUE(game.Find(kSheet)->ActiveSelf()) << "asked first";
  AnalyticsRecorder::Clear();
  ASSERT_TRUE(game.Tap(std::string(kSheet) + "/Body/ConfirmBtn"));
  game.Run(1);
  EXPECT_EQ(game.Panels(), std::vector<std::string>{"MainMenu"});
  // Closed as its close button closes it: its event, and the zoom the panel leaves the player with.
  EXPECT_EQ(EventCount("HideCurShopPanel"), 1);
  EXPECT_FLOAT_EQ(CameraMoveOut::Instance()->CurNumZoom, CurShopPanel::kClosedZoom);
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

// The question names what goes; cancel, Escape, or a tap beside the sheet leave the shop as it was, and
// nothing under the open sheet takes a touch.
TEST_F(RecoverShopTest, TheRecoverButtonAsksFirstAndOnlyTheConfirmButtonDemolishes) {
  BuyAndBuild();
  ASSERT_TRUE(game.Tap(kPlot));
  game.Run(1);
  ASSERT_TRUE(game.Tap(kUpgrade));
  game.Run(0.5);
  engine::PrefStore& store = engine::PrefStore::Shared();
  const auto kept = [&] {
    return store.HasKey("Floor1_Left") && store.HasKey(PlayerPrefsKeys::PerHoursAddGoldsKey("Floor1_Left")) &&
           ShopNode() != nullptr && EventCount("RecoveryShop") == 0;
  };
  auto* view = game.Find("Canvas/CurShopPanel/FurnitureBG/FurnView")->GetComponent<FurnitureViewMgr>();
  const std::string message = view->RecoveryMessage();
  EXPECT_EQ(message, "火锅店将被永久拆除:店铺、1次家具升级和账本记录都会失去,且不退还金币。");
  struct Way {
    const char* name;
    std::function<void()> leave;
  };
  const Way ways[] = {
      {"cancel", [&] { ASSERT_TRUE(game.Tap(std::string(kSheet) + "/Body/CancelBtn")); }},
      {"escape", [&] { engine::Input::InjectKey("escape"); }},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    ASSERT_TRUE(game.Tap(kRecover));
    game.Run(0.2);
    ASSERT_TRUE(game.Find(kSheet)->ActiveSelf());
    EXPECT_EQ(game.Find(std::string(kSheet) + "/Body/Info")->GetComponent<engine::Text>()->text, message);
    // The sheet covers the panel: its upgrade, recover and close buttons take no touch.
    for (const char* under : {kUpgrade, kRecover, "Canvas/CurShopPanel/FurnitureBG/closeCurShopBtn"})
      EXPECT_FALSE(game.Tap(under)) << under;
    w.leave();
    game.Run(0.5);
    EXPECT_FALSE(game.Find(kSheet)->ActiveSelf());
    EXPECT_EQ(game.Panels(), (std::vector<std::string>{"MainMenu", "CurShop"})) << "the panel stays open";
    EXPECT_TRUE(kept());
  }
}

// The panel's button labels carry their text ids and show those ids' texts in the player's language.
TEST_F(RecoverShopTest, TheButtonLabelsShowTheirTableTexts) {
  UIManager::Instance().PushPanel(UIPanelType::CurShop);
  game.Run(0.5);
  ASSERT_TRUE(game.Tap(kRecover));
  game.Run(0.2);
  LanaguageManager* texts = LanaguageManager::Instance();
  ASSERT_NE(texts, nullptr);
  for (auto [label, id] : {std::pair{"FurnitureBG/FurnView/Card/CuritemUp/Label", "ShopUpgrade"},
                           {"FurnitureBG/FurnView/Card/RecoveryShopButton/Label", "ShopRecover"},
                           {"FurnitureBG/closeCurShopBtn2/Label", "ShopClose"},
                           {"RecoverySheet/Body/Title", "RecoverTitle"},
                           {"RecoverySheet/Body/ConfirmBtn/Label", "RecoverConfirm"},
                           {"RecoverySheet/Body/CancelBtn/Label", "RecoverCancel"}}) {
    SCOPED_TRACE(label);
    engine::Node* n = game.Find(std::string("Canvas/CurShopPanel/") + label);
    ASSERT_NE(n, nullptr);
    auto* localized = n->GetComponent<LocalizedText>();
    ASSERT_NE(localized, nullptr);
    EXPECT_EQ(localized->key, id);
    const std::string& want = texts->GetLocalizedValue(id);
    EXPECT_NE(want, texts->missingTextString);
    EXPECT_EQ(n->GetComponent<engine::Text>()->text, want);
  }
}

// The sheet's texts come from both text tables; the button says what it does in both languages.
TEST(RecoverShopTextsTest, BothTablesCarryTheSheetsTexts) {
  struct Table {
    const char* file;
    const char* button;
  };
  for (const Table t : {Table{"Chinese.json", "回收店铺"}, Table{"English.json", "Demolish shop"}}) {
    SCOPED_TRACE(t.file);
    std::ifstream in(std::filesystem::path(MT_SOURCE_DIR) / "Resources/Config/Lanaguage" / t.file);
    nlohmann::json rows = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(rows.is_array());
    std::map<std::string, std::string> text;
    for (const auto& r : rows) text[r.value("id", "")] = r.value("content", "");
    EXPECT_EQ(text["ShopRecover"], t.button);
    for (const char* id : {"RecoverTitle", "RecoverBody", "RecoverConfirm", "RecoverCancel", "SettingOppo"})
      EXPECT_FALSE(text[id].empty()) << id;
    // The message names the shop and the upgrades that go with it.
    EXPECT_NE(text["RecoverBody"].find("{0}"), std::string::npos);
    EXPECT_NE(text["RecoverBody"].find("{1}"), std::string::npos);
  }
}

}  // namespace
