/*
 * Checks the TGAEvent helpers from the call down to the recorded native call. A helper builds its
 * properties, they are turned into JSON text, and AnalyticsRecorder keeps the result, which the
 * tests read through Last. AdsTest clears the recorder before each test, so counts start at zero.
 */
#include "ads/TGAEvent.h"

#include <string>

#include "ads/AdsFixture.h"
#include "ads/AnalyticsRecorder.h"
#include "ads/RewardType.h"
#include "game/FloorInfoType.h"
#include "game/FloorPosType.h"
#include "game/ShopsTypeEnum.h"

namespace adstest {
namespace {

class TGAEventTest : public AdsTest {
 protected:
  // Needs at least one recorded event, since back() on an empty list is undefined. It refers to
  // the recorder's own entry, so it is called again after each new event.
  static const RecordedEvent& Last() { return AnalyticsRecorder::Events().back(); }
};

TEST_F(TGAEventTest, AnEventWithoutPropertiesPassesTheTextNull) {
  TGAEvent::TrackEvent("ShowSettingPanel", std::nullopt);
  ASSERT_EQ(AnalyticsRecorder::Events().size(), 1u);
  EXPECT_EQ(Last().method, "TD_Event");
  EXPECT_EQ(Last().eventName, "ShowSettingPanel");
  EXPECT_EQ(Last().propertyText, "null");
}

TEST_F(TGAEventTest, RewardShowForTheRichLadyCarriesTheNameFupo) {
  TGAEvent::TrackEvent("RewardShow", EventProps{{"RewardType", RewardType::fupo}});
  EXPECT_EQ(Last().propertyText, R"({"RewardType":"fupo"})");
}

TEST_F(TGAEventTest, ShopPlacementCarriesItsNamesInOrder) {
  // Three different enumerations travel as their names, and the keys keep the order given here.
  TGAEvent::TrackEvent("SelectShopInfo", EventProps{{"floorInfo", FloorInfoType::Floor1},
                                                    {"floorPos", FloorPosType::Left},
                                                    {"curShopName", ShopsTypeEnum::HotPotShop}});
  EXPECT_EQ(Last().propertyText, R"({"floorInfo":"Floor1","floorPos":"Left","curShopName":"HotPotShop"})");
}

TEST_F(TGAEventTest, AChinesePropertyValueIsSentAsEscapes) {
  TGAEvent::TrackEvent("comment", EventProps{{"text", "中"}});
  EXPECT_EQ(Last().propertyText, R"({"text":"\u4e2d"})");
}

TEST_F(TGAEventTest, AnEmptyEventNameSendsNothing) {
  TGAEvent::TrackEvent("", std::nullopt);
  // Last cannot be used here, because nothing must have been recorded.
  EXPECT_TRUE(AnalyticsRecorder::Events().empty());
}

// The events pile up during this test and Last follows the newest, so each check has to stand
// directly after its call.
TEST_F(TGAEventTest, TheGuideAndUserPropertyHelpersForwardTheirSinglePair) {
  TGAEvent::TrackGuide(3);
  EXPECT_EQ(Last().eventName, "guide_finish");
  EXPECT_EQ(Last().propertyText, R"({"step":3})");
  TGAEvent::TrackUserCumulativeProperty("gold", 100);
  EXPECT_EQ(Last().method, "setThinkingDataUserAdd");
  EXPECT_EQ(Last().propertyText, R"({"gold":100})");
  TGAEvent::TrackUserUpdateProperty("shops", 4);
  EXPECT_EQ(Last().method, "setThinkingDataUserProperty");
  EXPECT_EQ(Last().propertyText, R"({"shops":4})");
  // The same helper takes a number or a text; the method stays the same and only the JSON value
  // gains quotes.
  TGAEvent::TrackUserUpdateProperty("lang", std::string("zh"));
  EXPECT_EQ(Last().method, "setThinkingDataUserProperty");
  EXPECT_EQ(Last().propertyText, R"({"lang":"zh"})");
  TGAEvent::TrackUserOnceProperty("firstShop", "HotPotShop");
  EXPECT_EQ(Last().method, "setThinkingDataUserOnce");
  EXPECT_EQ(Last().propertyText, R"({"firstShop":"HotPotShop"})");
  // Five helper calls, five records: none of them sends an extra event.
  EXPECT_EQ(AnalyticsRecorder::Events().size(), 5u);
}

}  // namespace
}  // namespace adstest
