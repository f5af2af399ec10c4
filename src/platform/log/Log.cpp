#include "platform/log/Log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
  FILE* file = nullptr;
  bool echo = true;
  int errors = 0;
  int infos = 0;
  int nextSink = 1;
  std::map<int, std::function<void(const LogLine&)>> sinks;
};

LogState& State() {
  static LogState state;
  return state;
}

void Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  (level == LogLevel::Error ? s.errors : s.infos)++;
  const char* tag = level == LogLevel::Error ? "E" : "I";
  if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
  if (s.file) {
    std::fprintf(s.file, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
    std::fflush(s.file);
  }
  if (!s.sinks.empty()) {
    LogLine line{level, std::string(text)};
    // Copy so that a sink may remove itself while being called.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(line);
  }
}

}  // namespace

void Log::Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
void Log::Error(std::string_view text) {
  Write(LogLevel::Error, text);
}

void Log::SetFile(const std::string& path) {
  LogState& s = State();
  if (s.file) std::fclose(s.file);
  s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::SetEcho(bool echo) {
  State().echo = echo;
}
int Log::ErrorCount() {
  return State().errors;
}
int Log::InfoCount() {
  return State().infos;
}
void Log::ResetCounts() {
  State().errors = State().infos = 0;
}

int Log::AddSink(std::function<void(const LogLine&)> sink) {
  LogState& s = State();
  int id = s.nextSink++;
  s.sinks[id] = std::move(sink);
  return id;
}

void Log::RemoveSink(int id) {
  State().sinks.erase(id);
}

LogCapture::LogCapture() : id(Log::AddSink([this](const LogLine& l) { lines.push_back(l); })) {}
LogCapture::~LogCapture() {
  Log::RemoveSink(id);
}

bool LogCapture::Contains(std::string_view text) const {
  for (const auto& l : lines)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

int LogCapture::Errors() const {
  int n = 0;
  for (const auto& l : lines) n += l.level == LogLevel::Error;
  return n;
}

}  // namespace engine
