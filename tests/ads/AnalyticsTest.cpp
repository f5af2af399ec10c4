/*
 * Checks that each Analytics operation ends in the right native call, judged by what
 * AnalyticsRecorder has kept. A recorded call has a method, an event name and a property text, and
 * Only joins the three so that a table row can be compared as one string. The recorder is shared
 * by the whole process, so it is cleared before a call is measured. It also holds the prepared
 * answers for native methods that return something.
 */
#include "ads/Analytics.h"

#include <functional>
#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "ads/AnalyticsRecorder.h"

namespace adstest {
namespace {

using LumaSDK::Analytics;

class AnalyticsTest : public AdsTest {
 protected:
  // The one call recorded by fn, as "method|eventName|propertyText"; "" when nothing was recorded.
  static std::string Only(const std::function<void()>& fn) {
    // Clearing first means that anything found afterwards came from fn, even when a test calls
    // this many times.
    AnalyticsRecorder::Clear();
    fn();
    const auto& events = AnalyticsRecorder::Events();
    if (events.empty()) return "";
    // EXPECT is used because ASSERT needs a function that returns void. A surplus record fails the
    // test, and the first one is still returned for comparison.
    EXPECT_EQ(events.size(), 1u);
    return events[0].method + "|" + events[0].eventName + "|" + events[0].propertyText;
  }
};

// The table shows three shapes. Plain arguments become a JSON array, and the method name doubles
// as the event name. Property operations pass a JSON object instead of an array.
// SetThinkTrackEvent goes through TD_Event and carries the caller's event name.
TEST_F(AnalyticsTest, EveryOperationReachesItsNativeMethodWithItsArgumentsInOrder) {
  // The lambdas with [&] refer to this object, so it must outlive the loop that runs them.
  const EventProps props{{"level", 3}};
  struct Case {
    std::function<void()> call;
    std::string recorded;
  };
  // Some rows do not simply repeat the caller's arguments. LogReYunRevenueEvent("tx9", 4.5, "CNY",
  // "alipay") is sent as ["tx9","alipay","CNY",4.5], with the amount last. InitReYunSDK and
  // InitShuShuSDK put "activity" and "applicationContext" in front of what they were given.
  const std::vector<Case> cases = {
      {[] { Analytics::UploadAdjustUserDataToServer("GameRoot", "OnAdjust"); },
       R"(uploadAdjustUserDataToServer|uploadAdjustUserDataToServer|["GameRoot","OnAdjust"])"},
      {[] { Analytics::LogAdjustEvent("tok1"); }, R"(logAdjustEvent|logAdjustEvent|["tok1"])"},
      {[] { Analytics::InitReYunSDK("key", "chan"); }, R"(initReyun|initReyun|["activity","key","chan"])"},
      {[] { Analytics::LogReYunEvent("ev"); }, R"(setTrackingEvent|setTrackingEvent|["ev"])"},
      {[] { Analytics::LogAdjustRevenueEvent("rev", 1.99, "USD"); },
       R"(logAdjustRevenueEvent|logAdjustRevenueEvent|["rev",1.99,"USD"])"},
      {[] { Analytics::LogReYunRevenueEvent("tx9", 4.5, "CNY", "alipay"); },
       R"(logReYunRevenue|logReYunRevenue|["tx9","alipay","CNY",4.5])"},
      {[] { Analytics::LogReYunRegisterEvent("acc"); }, R"(logReYunRegister|logReYunRegister|["acc"])"},
      {[] { Analytics::InitShuShuSDK("app"); }, R"(initThinkingData|initThinkingData|["applicationContext","app"])"},
      {[&] { Analytics::SetThinkTrackEvent("GetJewel", props); }, R"(TD_Event|GetJewel|{"level":3})"},
      {[] { Analytics::SetThinkTrackEvent("OpenBuildPanel", std::nullopt); }, "TD_Event|OpenBuildPanel|null"},
      {[] { Analytics::SetThinkVistorID("v1"); }, R"(setThinkingDataVisitorID|setThinkingDataVisitorID|["v1"])"},
      {[] { Analytics::SetThinkLoginID("u1"); }, R"(setThinkingDataUserID|setThinkingDataUserID|["u1"])"},
      {[] { Analytics::SetThinkLogout(); }, "setThinkingDataLogout|setThinkingDataLogout|[]"},
      {[&] { Analytics::SetThinkSuperProperties(props); },
       R"(setThinkingDataUserSuperProperty|setThinkingDataUserSuperProperty|{"level":3})"},
      {[] { Analytics::UnsetThinkProperties("level"); },
       R"(unSetThinkingDataUserSuperProperty|unSetThinkingDataUserSuperProperty|["level"])"},
      {[] { Analytics::SetThinkTimeTrackEvent("t"); }, R"(logThinkingDataTimeEvent|logThinkingDataTimeEvent|["t"])"},
      {[&] { Analytics::SetThinkUser(props); },
       R"(setThinkingDataUserProperty|setThinkingDataUserProperty|{"level":3})"},
      {[&] { Analytics::SetThinkUserOnce(props); }, R"(setThinkingDataUserOnce|setThinkingDataUserOnce|{"level":3})"},
      {[&] { Analytics::SetThinkUserAdd(props); }, R"(setThinkingDataUserAdd|setThinkingDataUserAdd|{"level":3})"},
      {[] { Analytics::DeleteThinkUser(); }, "deleteThinkingDataUser|deleteThinkingDataUser|[]"},
      {[] { Analytics::SaveAttribution("organic"); }, R"(setAdjustNetwork|setAdjustNetwork|["organic"])"},
  };
  // The case number counts from 0 and points to the failing row of the table.
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(Only(cases[i].call), cases[i].recorded) << "case " << i;
}

TEST_F(AnalyticsTest, GuardedOperationsSendNothingForAnEmptyNameOrAbsentProperties) {
  // Absent properties stop the user and super-property operations, but not SetThinkTrackEvent:
  // with a name and no properties it still sends the text null, as the table above shows. Here it
  // is stopped by its empty name, although it has properties.
  const std::vector<std::function<void()>> guarded = {
      [] { Analytics::LogAdjustEvent(""); },
      [] { Analytics::LogReYunEvent(""); },
      [] { Analytics::LogAdjustRevenueEvent("", 1, "USD"); },
      [] {
        Analytics::SetThinkTrackEvent("", EventProps{{"a", 1}});
      },
      [] { Analytics::SetThinkVistorID(""); },
      [] { Analytics::SetThinkLoginID(""); },
      [] { Analytics::SetThinkSuperProperties(std::nullopt); },
      [] { Analytics::UnsetThinkProperties(""); },
      [] { Analytics::SetThinkTimeTrackEvent(""); },
      [] { Analytics::SetThinkUser(std::nullopt); },
      [] { Analytics::SetThinkUserOnce(std::nullopt); },
      [] { Analytics::SetThinkUserAdd(std::nullopt); },
  };
  for (size_t i = 0; i < guarded.size(); ++i) EXPECT_EQ(Only(guarded[i]), "") << "case " << i;
}

TEST_F(AnalyticsTest, TheTwoOperationsWithALogLineWriteItFirst) {
  engine::LogCapture log;
  Analytics::UploadAdjustUserDataToServer("a", "b");
  Analytics::InitReYunSDK("k", "c");
  // Two calls give four lines, since each writes its own line and then the line of the recorded
  // event. The operations' own lines are therefore at 0 and 2.
  ASSERT_EQ(log.Lines().size(), 4u);
  EXPECT_EQ(log.Lines()[0].text, "上传Adjust用户信息到服务端:");
  EXPECT_EQ(log.Lines()[2].text, "InitReYunSDK");
}

TEST_F(AnalyticsTest, EachRecordedEventIsAlsoOneInformationLine) {
  engine::LogCapture log;
  // EnumName marks a text as the name of an enumeration value; it is written as an ordinary JSON
  // string.
  Analytics::SetThinkTrackEvent("RewardShow", EventProps{{"RewardType", EnumName{"fupo"}}});
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Info);
  EXPECT_EQ(log.Lines()[0].text, R"(analytics: RewardShow {"RewardType":"fupo"})");
}

TEST_F(AnalyticsTest, TheDistinctIdIsAskedOfTheNativeMethodAndItsAnswerReturned) {
  // The desktop stand-in answers nothing until told to, as a device without the SDK would.
  EXPECT_EQ(Only([] { EXPECT_EQ(Analytics::getThinkDataDistinctId(), ""); }),
            "getThinkingDataDistinctId|getThinkingDataDistinctId|[]");
  // Clear has to come before SetAnswer because it drops prepared answers as well as events. It
  // also removes the call recorded above, so the count below can be 1.
  AnalyticsRecorder::Clear();
  AnalyticsRecorder::SetAnswer("getThinkingDataDistinctId", "td-42");
  // An answer for another method shows that answers are looked up by method name and not by the
  // order they were set in.
  AnalyticsRecorder::SetAnswer("getSomethingElse", "wrong");
  EXPECT_EQ(Analytics::getThinkDataDistinctId(), "td-42");
  ASSERT_EQ(AnalyticsRecorder::Events().size(), 1u);
  EXPECT_EQ(AnalyticsRecorder::Events()[0].method, "getThinkingDataDistinctId");
  AnalyticsRecorder::Clear();
  EXPECT_EQ(Analytics::getThinkDataDistinctId(), "");  // Clear forgets the answers too
}

}  // namespace
}  // namespace adstest
