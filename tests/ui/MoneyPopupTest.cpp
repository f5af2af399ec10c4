// The floating amounts: never two over each other, a burst shown as one sum, none for nothing, and
// under any panel open over the HUD.
#include <gtest/gtest.h>

#include <algorithm>

#include "HudFixture.h"
#include "app/ScreenDumpField.h"
#include "shell/GameRoot.h"
#include "shell/UIManager.h"

namespace {

class MoneyPopupTest : public HudFixture {
 protected:
  void SetUp() override { Boot(); }
  std::vector<ScreenText> Amounts() const {
    std::vector<ScreenText> out;
    for (const auto& t : VisibleScreenTexts())
      if (t.path == "Canvas/MainMenuPanel/AddMoney/Amount") out.push_back(t);
    return out;
  }
  static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  }
};

TEST_F(MoneyPopupTest, CustomersPayingTogetherShowOneSum) {
  GameRoot::Instance()->DiamondFrame(40);
  GameRoot::Instance()->DiamondFrame(40);
  game.Frames(2);
  GameRoot::Instance()->DiamondFrame(48);
  game.Frames(1);
  auto amounts = Amounts();
  ASSERT_EQ(amounts.size(), 1u);
  EXPECT_EQ(amounts[0].text, "128");
}

TEST_F(MoneyPopupTest, AmountsThatCannotBeAddedStandApart) {
  struct Case {
    const char* name;
    int first, second;
    double between;  // seconds
    int shown;
  };
  const Case cases[] = {{"RentAfterIncome", 40, -100, 0, 2},
                        {"WagesAfterRent", -100, -70, 0, 1},
                        {"IncomeAMomentLater", 40, 40, 0.35, 2},
                        {"NothingToPay", -100, 0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRoot::Instance()->DiamondFrame(c.first);
    game.Run(c.between);
    GameRoot::Instance()->DiamondFrame(c.second);
    for (int frame = 0; frame < 30; ++frame) {  // half a second, while both rise
      game.Frames(1);
      auto amounts = Amounts();
      ASSERT_EQ(static_cast<int>(amounts.size()), c.shown) << "frame " << frame;
      if (amounts.size() == 2) EXPECT_FALSE(Overlap(amounts[0].rect, amounts[1].rect)) << "frame " << frame;
    }
    game.Run(1.5);
    EXPECT_TRUE(Amounts().empty());
  }
}

TEST_F(MoneyPopupTest, APanelOrAHudSheetOpenOverTheHudCoversTheAmounts) {
  UIManager::Instance().PushPanel(UIPanelType::Satisfaction);
  game.Run(0.5);
  GameRoot::Instance()->DiamondFrame(40);
  game.Frames(1);
  engine::Node* popup = game.Find("Canvas/MainMenuPanel/AddMoney");
  engine::Node* panel = game.Find("Canvas/SatisfactionPanel");
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(panel, nullptr);
  // The panel lies over the whole HUD, the popup inside it.
  EXPECT_LT(game.Find("Canvas/MainMenuPanel")->SiblingIndex(), panel->SiblingIndex());
  // Inside the HUD: over its controls, under its sheets (settings, gift code, offers).
  EXPECT_EQ(popup->SiblingIndex(), Node("IconPanel")->SiblingIndex() + 1);
  for (const char* sheet : {"SettingPanel", "cdkeyPanel", "PrivacyPanel", "AdsPanel_fupo", "AdsPanel_lvxingtuan"})
    EXPECT_LT(popup->SiblingIndex(), Node(sheet)->SiblingIndex()) << sheet;
}

}  // namespace
