/*
 * Passes each call straight on to the Analytics bridge, wrapping a single property into a
 * one-entry EventProps on the way; nothing is stored or checked here.
 */
#include "ads/TGAEvent.h"

#include "ads/Analytics.h"

void TGAEvent::TrackEvent(const std::string& eventName, const std::optional<EventProps>& events) {
  LumaSDK::Analytics::SetThinkTrackEvent(eventName, events);
}

void TGAEvent::TrackGuide(int step) {
  TrackEvent("guide_finish", EventProps{{"step", step}});
}

void TGAEvent::TrackUserCumulativeProperty(const std::string& propertyName, int cumulativeNum) {
  // The number is an amount to add, not the new total: 5 sent twice raises the property by 10.
  LumaSDK::Analytics::SetThinkUserAdd(EventProps{{propertyName, cumulativeNum}});
}

void TGAEvent::TrackUserUpdateProperty(const std::string& propertyName, int latestNum) {
  LumaSDK::Analytics::SetThinkUser(EventProps{{propertyName, latestNum}});
}

void TGAEvent::TrackUserUpdateProperty(const std::string& propertyName, const std::string& latestValue) {
  LumaSDK::Analytics::SetThinkUser(EventProps{{propertyName, latestValue}});
}

void TGAEvent::TrackUserOnceProperty(const std::string& eventName, const std::string& eventProperty) {
  // eventName becomes the user property's key and eventProperty its value; no event is sent.
  LumaSDK::Analytics::SetThinkUserOnce(EventProps{{eventName, eventProperty}});
}
