// Gift-code redemption on the HUD's gift-code sheet, through the real buttons.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "mall/GoldsSystem.h"
#include "platform/input/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {

class GiftCodeTest : public HudFixture {
 protected:
  // Opens the sheet, types code and presses redeem; the message shown (or "" when none).
  std::string Redeem(const std::string& code) {
    if (!Hud()->showSetting) {
      EXPECT_TRUE(Tap("IconPanel/RightViewPanel/RightViewBG/SettingButton"));
    }
    game.Run(0.4);
    if (!Hud()->showCDKey) {
      EXPECT_TRUE(Tap("SettingPanel/SettingParent/BG/CDkeyButton"));
    }
    game.Run(0.4);
    Node("cdkeyPanel/cdkeyParent/cdkeyBG/InputField")->GetComponent<engine::InputField>()->SetText(code);
    EXPECT_TRUE(Tap("cdkeyPanel/cdkeyParent/cdkeyBG/cdkeySureBtn"));
    game.Frames(1);
    engine::Node* message = Node("cdkeyPanel/cdkeyParent/cdkeyBG/cdkeyStateText");
    return message->ActiveSelf() ? message->GetComponent<engine::Text>()->text : "";
  }
};

struct Case {
  const char* name;
  const char* usedBefore;  // "usedCDKeyStr" before the redemption
  const char* code;
  const char* message;  // "" for a grant
  const char* event;
  int goldAdded;
  const char* usedAfter;
};

TEST_F(GiftCodeTest, OutcomesByCodeAndHistory) {
  const Case cases[] = {
      {"valid", "", "MALLTOWER", "", "cdkeyUseSuccessful", 10000, ",MALLTOWER"},
      {"used", ",WELCOME888,MALLTOWER", "MALLTOWER", "cdkey已经使用过", "cdkeyUsed", 0, ",WELCOME888,MALLTOWER"},
      // A code that is only a part of a redeemed one has not been redeemed itself.
      {"part of a used code", ",XMALLTOWERX", "MALLTOWER", "", "cdkeyUseSuccessful", 10000, ",XMALLTOWERX,MALLTOWER"},
      {"used code contains typed", ",MALLTOWER", "MALL", "cdkey暂无", "cdkeyNone", 0, ",MALLTOWER"},
      {"unknown", "", "NOSUCHCODE", "cdkey暂无", "cdkeyNone", 0, ""},
      {"expired", "", "GRANDOPENING", "cdkey过期", "cdkeyUseOld", 0, ""},
      {"case matters", "", "malltower", "cdkey暂无", "cdkeyNone", 0, ""},
  };
  Boot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::PrefStore::Shared().SetString("usedCDKeyStr", c.usedBefore);
    int before = GoldsSystem::instance().GetMonetary();
    int events = EventCount(c.event);
    EXPECT_EQ(Redeem(c.code), c.message);
    EXPECT_EQ(GoldsSystem::instance().GetMonetary() - before, c.goldAdded);
    EXPECT_EQ(EventCount(c.event), events + 1);
    EXPECT_EQ(engine::PrefStore::Shared().GetString("usedCDKeyStr"), c.usedAfter);
    EXPECT_EQ(Node("cdkeyPanel/cdkeyParent/cdkeyBG/InputField")->GetComponent<engine::InputField>()->GetText(), "");
    // A grant closes the sheet; a refusal leaves it open with the message floating up and away.
    EXPECT_EQ(Hud()->showCDKey, std::string(c.message) != "");
    // A refusal stays long enough to be read.
    engine::Node* message = Node("cdkeyPanel/cdkeyParent/cdkeyBG/cdkeyStateText");
    game.Run(MainMenuPanel::kCDKeyMessageHold - 0.1);
    EXPECT_EQ(message->ActiveSelf(), std::string(c.message) != "");
    game.Run(0.1 + MainMenuPanel::kCDKeyMessageRise + 0.2);
    EXPECT_FALSE(message->ActiveSelf());
  }
}

TEST_F(GiftCodeTest, EmptyCodeDoesNothing) {
  Boot();
  int before = GoldsSystem::instance().GetMonetary();
  EXPECT_EQ(Redeem(""), "");
  EXPECT_EQ(GoldsSystem::instance().GetMonetary(), before);
  EXPECT_TRUE(Hud()->showCDKey);
  for (const char* e : {"cdkeyUseSuccessful", "cdkeyUsed", "cdkeyNone", "cdkeyUseOld"}) EXPECT_EQ(EventCount(e), 0);
}

TEST_F(GiftCodeTest, RedeemingTwiceAcrossARestartGrantsOnce) {
  Boot();
  int before = GoldsSystem::instance().GetMonetary();
  EXPECT_EQ(Redeem("HOTPOT2024"), "");
  ASSERT_TRUE(ToHud());
  EXPECT_EQ(Redeem("HOTPOT2024"), "cdkey已经使用过");
  EXPECT_EQ(GoldsSystem::instance().GetMonetary(), before + 10000);
  // The HUD counter has counted up to the new balance.
  EXPECT_EQ(Node("IconPanel/TopPanel/MonetartBG/MonetaryText")->GetComponent<engine::Text>()->text,
            std::to_string(before + 10000));
}

TEST_F(GiftCodeTest, DeveloperCodeGrantsBothAmountsOnlyWhenListed) {
  Boot(R"({"developerCdKey": "WELCOME888"})");
  int before = GoldsSystem::instance().GetMonetary();
  EXPECT_EQ(Redeem("WELCOME888"), "");
  EXPECT_EQ(GoldsSystem::instance().GetMonetary(), before + 10000000 + 10000);
  EXPECT_EQ(Redeem("WELCOME888"), "cdkey已经使用过");
  EXPECT_EQ(GoldsSystem::instance().GetMonetary(), before + 10010000);
}

// Typing a code is typing, not the developer's keys: with them switched on, "qa" typed into the focused
// field neither records a viewing nor changes the clock; once the field lets go, the keys act again.
TEST_F(GiftCodeTest, KeysTypedIntoTheFieldDoNotReachTheGame) {
  Boot(R"({"devKeys": true})");
  ASSERT_TRUE(Tap("IconPanel/RightViewPanel/RightViewBG/SettingButton"));
  game.Run(0.4);
  ASSERT_TRUE(Tap("SettingPanel/SettingParent/BG/CDkeyButton"));
  game.Run(0.4);
  ASSERT_TRUE(Tap("cdkeyPanel/cdkeyParent/cdkeyBG/InputField"));
  auto* field = Node("cdkeyPanel/cdkeyParent/cdkeyBG/InputField")->GetComponent<engine::InputField>();
  ASSERT_TRUE(field->IsFocused());
  for (const char* key : {"q", "a"}) {
    engine::Input::InjectKey(key);
    engine::Input::InjectText(key);
    game.Frames(2);
  }
  EXPECT_EQ(field->GetText(), "qa");
  nlohmann::json dump = game.Dump();
  EXPECT_EQ(dump["clock"]["speedTime"], 3);
  EXPECT_TRUE(dump["ads"]["records"].empty()) << dump["ads"]["records"];
  engine::Input::InjectKey("return");
  game.Frames(2);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_TRUE(Hud()->showCDKey) << "the Enter that ended the typing closes nothing";
  engine::Input::InjectKey("a");
  game.Frames(2);
  EXPECT_EQ(game.Dump()["clock"]["speedTime"], 9) << "the developer's key acts once the field let go";
}

}  // namespace
