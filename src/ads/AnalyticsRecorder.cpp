#include "ads/AnalyticsRecorder.h"

#include "platform/log/Log.h"

namespace {
std::vector<RecordedEvent>& List() {
  static std::vector<RecordedEvent> list;
  return list;
}
}  // namespace

void AnalyticsRecorder::Record(const std::string& method, const std::string& eventName,
                               const std::string& propertyText) {
  engine::Log::Info("analytics: " + eventName + " " + propertyText);
  List().push_back({method, eventName, propertyText});
}

const std::vector<RecordedEvent>& AnalyticsRecorder::Events() {
  return List();
}

void AnalyticsRecorder::Clear() {
  List().clear();
}
