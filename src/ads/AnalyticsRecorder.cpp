/*
 * Keeps the recorded calls, the preset answers and the sink in function-local statics, each
 * created on first use. Record logs, stores and then forwards a call; Ask does the same before it
 * looks up the answer.
 */
#include "ads/AnalyticsRecorder.h"

#include <map>

#include "platform/log/Log.h"

namespace {
std::vector<RecordedEvent>& List() {
  static std::vector<RecordedEvent> list;
  return list;
}
std::map<std::string, std::string>& Answers() {
  static std::map<std::string, std::string> answers;
  return answers;
}
std::function<void(const RecordedEvent&)>& Sink() {
  static std::function<void(const RecordedEvent&)> sink;
  return sink;
}
}  // namespace

void AnalyticsRecorder::SetSink(std::function<void(const RecordedEvent&)> sink) {
  Sink() = std::move(sink);
}

void AnalyticsRecorder::Record(const std::string& method, const std::string& eventName,
                               const std::string& propertyText) {
  engine::Log::Info("analytics: " + eventName + " " + propertyText);
  List().push_back({method, eventName, propertyText});
  // The sink gets a reference into the vector, so it must copy what it keeps: a later push_back
  // can move the elements.
  if (Sink()) Sink()(List().back());
}

std::string AnalyticsRecorder::Ask(const std::string& method, const std::string& argumentText) {
  Record(method, method, argumentText);
  auto it = Answers().find(method);
  // Looking up with find adds no entry for a method without an answer.
  return it == Answers().end() ? std::string() : it->second;
}

void AnalyticsRecorder::SetAnswer(const std::string& method, std::string answer) {
  Answers()[method] = std::move(answer);
}

const std::vector<RecordedEvent>& AnalyticsRecorder::Events() {
  return List();
}

// The sink stays in place; only SetSink changes it.
void AnalyticsRecorder::Clear() {
  List().clear();
  Answers().clear();
}
