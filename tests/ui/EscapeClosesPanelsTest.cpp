// Escape closes the panel on top of the HUD exactly as its close button does: the same analytics events,
// the same camera zoom afterwards, the panel gone and the HUD taking touches again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudFixture.h"
#include "content/MarketMgr.h"
#include "mall/CameraMoveOut.h"
#include "platform/input/Input.h"
#include "shell/UIManager.h"

namespace {

struct PanelCase {
  const char* name;
  UIPanelType type;
  const char* closeButton;  // path of its close button
  const char* closeEvent;   // the event closing sends ("" when none)
};

void PrintTo(const PanelCase& c, std::ostream* os) {
  *os << c.name;
}

class EscapeClosesPanelsTest : public HudFixture, public ::testing::WithParamInterface<PanelCase> {
 protected:
  void SetUp() override {
    Boot();
    // A hot-pot shop stands on the first plot and is the selection, for the shop and recruit panels.
    engine::PrefStore::Shared().SetInt("Floor1_Left", static_cast<int>(ShopsTypeEnum::HotPotShop));
    auto* market = MarketMgr::Instance();
    ASSERT_NE(market, nullptr);
    market->floorInfo = FloorInfoType::Floor1;
    market->floorPos = FloorPosType::Left;
    market->curShopName = ShopsTypeEnum::HotPotShop;
  }
  struct Outcome {
    std::vector<std::string> events;
    float zoom;
    std::vector<std::string> panels;
    bool operator==(const Outcome&) const = default;
  };
  // Opens the panel, closes it the given way, and reports what followed.
  Outcome OpenAndClose(bool escape) {
    UIManager::Instance().PushPanel(GetParam().type);
    game.Run(0.6);
    EXPECT_EQ(game.Panels().size(), 2u);
    AnalyticsRecorder::Clear();
    if (escape) {
      engine::Input::InjectKey("escape");
    } else {
      EXPECT_TRUE(game.Tap(GetParam().closeButton));
    }
    game.Run(1.0);
    Outcome o{{}, CameraMoveOut::Instance()->CurNumZoom, game.Panels()};
    for (const auto& e : AnalyticsRecorder::Events()) o.events.push_back(e.eventName);
    return o;
  }
};

TEST_P(EscapeClosesPanelsTest, EscapeSendsWhatTheCloseButtonSends) {
  const Outcome byButton = OpenAndClose(false);
  const Outcome byEscape = OpenAndClose(true);
  EXPECT_EQ(byEscape.events, byButton.events);
  EXPECT_FLOAT_EQ(byEscape.zoom, byButton.zoom);
  EXPECT_EQ(byEscape.panels, std::vector<std::string>{"MainMenu"});
  if (*GetParam().closeEvent) {
    EXPECT_NE(std::find(byEscape.events.begin(), byEscape.events.end(), GetParam().closeEvent), byEscape.events.end())
        << GetParam().closeEvent;
  }
  EXPECT_TRUE(Hud()->canvasGroup->blocksRaycasts);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, EscapeClosesPanelsTest,
    ::testing::Values(PanelCase{"CurShop", UIPanelType::CurShop, "Canvas/CurShopPanel/FurnitureBG/closeCurShopBtn",
                                "HideCurShopPanel"},
                      PanelCase{"AdsAward", UIPanelType::AdsAward,
                                "Canvas/AdsAwardPanel/AdsAwardParent/BG/Top/CloseBtn", "HideAwardPanel"},
                      PanelCase{"StoreRecruit", UIPanelType::StoreRecruit,
                                "Canvas/StoreRecruitPanel/StoreRecruitBG/closeBtn", ""},
                      PanelCase{"Satisfaction", UIPanelType::Satisfaction,
                                "Canvas/SatisfactionPanel/SatisfactionParent/BG/TopView/CloseBtn", ""}),
    [](const ::testing::TestParamInfo<PanelCase>& p) { return std::string(p.param.name); });

}  // namespace
