/*
 * Turns each analytics operation into a native method name plus one text, and hands both to
 * AnalyticsRecorder. Plain arguments go through CallWithArgs, which writes them as an array;
 * property sets go through CallWithProperties. The guards stand before these helpers, so a refused
 * call leaves no record at all. SetThinkTrackEvent and getThinkDataDistinctId go to the recorder
 * directly, the first because its event name differs from the method name, the second because it
 * needs an answer back. No state is kept here.
 */
#include "ads/Analytics.h"

#include <initializer_list>

#include "ads/AnalyticsRecorder.h"
#include "ads/PropertyText.h"
#include "platform/log/Log.h"

namespace LumaSDK {

namespace {

// What reaches the SDK: a call by method name with its arguments, here the recorder.
void CallWithArgs(const std::string& method, std::initializer_list<PropValue> args) {
  // An empty list gives "[]"; with two values the comma is written before the second, so none
  // trails.
  std::string text = "[";
  bool first = true;
  for (const auto& a : args) {
    if (!first) text += ',';
    first = false;
    PropertyText::AppendValue(text, a);
  }
  text += ']';
  // The method name fills the event name too, since these calls have no event of their own.
  AnalyticsRecorder::Record(method, method, text);
}

// Only absent properties stop here; a present but empty set is still recorded.
void CallWithProperties(const std::string& method, const std::optional<EventProps>& dict) {
  if (!dict) return;
  AnalyticsRecorder::Record(method, method, PropertyText::Write(dict));
}

}  // namespace

void Analytics::UploadAdjustUserDataToServer(const std::string& gameObjectName, const std::string& gameObjectFuncName) {
  engine::Log::Info("上传Adjust用户信息到服务端:");
  CallWithArgs("uploadAdjustUserDataToServer", {gameObjectName, gameObjectFuncName});
}

void Analytics::LogAdjustEvent(const std::string& eventToken) {
  if (eventToken.empty()) return;
  CallWithArgs("logAdjustEvent", {eventToken});
}

void Analytics::InitReYunSDK(const std::string& appKey, const std::string& channelId) {
  engine::Log::Info("InitReYunSDK");
  CallWithArgs("initReyun", {"activity", appKey, channelId});
}

void Analytics::LogReYunEvent(const std::string& eventToken) {
  if (eventToken.empty()) return;
  CallWithArgs("setTrackingEvent", {eventToken});
}

void Analytics::LogAdjustRevenueEvent(const std::string& eventToken, double prices, const std::string& currency) {
  if (eventToken.empty()) return;
  // Each braced argument becomes a PropValue of its own type, so the price travels as a double and
  // not as text. Only the token is guarded: a zero price or an empty currency is still sent.
  CallWithArgs("logAdjustRevenueEvent", {eventToken, prices, currency});
}

// Has no guard, so an empty transitionID is recorded as well.
void Analytics::LogReYunRevenueEvent(const std::string& transitionID, double prices, const std::string& currency,
                                     const std::string& payType) {
  // The native method takes the payment type before the currency and the price last.
  CallWithArgs("logReYunRevenue", {transitionID, payType, currency, prices});
}

void Analytics::LogReYunRegisterEvent(const std::string& account) {
  CallWithArgs("logReYunRegister", {account});
}

void Analytics::InitShuShuSDK(const std::string& appId) {
  CallWithArgs("initThinkingData", {"applicationContext", appId});
}

void Analytics::SetThinkTrackEvent(const std::string& eventName, const std::optional<EventProps>& dict) {
  if (eventName.empty()) return;
  // Unlike the calls through CallWithProperties, absent properties do not stop the event; the
  // guard looks at the name alone.
  AnalyticsRecorder::Record("TD_Event", eventName, PropertyText::Write(dict));
}

// Asking is itself recorded, so each query adds one entry to the recorder's list.
std::string Analytics::getThinkDataDistinctId() {
  // Asked even without the native object: the one call with no guard.
  return AnalyticsRecorder::Ask("getThinkingDataDistinctId", "[]");
}

void Analytics::SetThinkVistorID(const std::string& vistorName) {
  if (vistorName.empty()) return;
  CallWithArgs("setThinkingDataVisitorID", {vistorName});
}

void Analytics::SetThinkLoginID(const std::string& loginID) {
  if (loginID.empty()) return;
  CallWithArgs("setThinkingDataUserID", {loginID});
}

void Analytics::SetThinkLogout() {
  // The empty list still makes a record, with "[]" as its arguments.
  CallWithArgs("setThinkingDataLogout", {});
}

void Analytics::SetThinkSuperProperties(const std::optional<EventProps>& dict) {
  CallWithProperties("setThinkingDataUserSuperProperty", dict);
}

void Analytics::UnsetThinkProperties(const std::string& propertiesName) {
  if (propertiesName.empty()) return;
  // Takes a single property name, so removing several needs one call for each.
  CallWithArgs("unSetThinkingDataUserSuperProperty", {propertiesName});
}

void Analytics::SetThinkTimeTrackEvent(const std::string& timeEventName) {
  if (timeEventName.empty()) return;
  CallWithArgs("logThinkingDataTimeEvent", {timeEventName});
}

void Analytics::SetThinkUser(const std::optional<EventProps>& dict) {
  CallWithProperties("setThinkingDataUserProperty", dict);
}

void Analytics::SetThinkUserOnce(const std::optional<EventProps>& dict) {
  CallWithProperties("setThinkingDataUserOnce", dict);
}

void Analytics::SetThinkUserAdd(const std::optional<EventProps>& dict) {
  CallWithProperties("setThinkingDataUserAdd", dict);
}

void Analytics::DeleteThinkUser() {
  CallWithArgs("deleteThinkingDataUser", {});
}

void Analytics::SaveAttribution(const std::string& att) {
  // An empty text is passed on too, as there is no guard here.
  CallWithArgs("setAdjustNetwork", {att});
}

}  // namespace LumaSDK
