#include "platform/log/Log.h"

#include <cstdio>
#include <map>
#include <string>

namespace engine {
namespace {

struct LogState {
  FILE* file = nullptr;
  std::string path;
  long long fileBytes = 0;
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

// Opens the file for appending and learns its size.
void OpenFile(LogState& s) {
  s.file = s.path.empty() ? nullptr : std::fopen(s.path.c_str(), "a");
  s.fileBytes = 0;
  if (s.file && std::fseek(s.file, 0, SEEK_END) == 0) s.fileBytes = std::ftell(s.file);
}

// Keeps one older file beside the current one, so the log's size is bounded.
void Rotate(LogState& s) {
  std::fclose(s.file);
  std::string older = s.path + ".1";
  std::remove(older.c_str());
  std::rename(s.path.c_str(), older.c_str());
  OpenFile(s);
}

void Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  (level == LogLevel::Error ? s.errors : s.infos)++;
  const char* tag = level == LogLevel::Error ? "E" : "I";
  std::string cut;
  if (text.size() > Log::kMaxLineBytes) {
    // Cut on a character boundary: never inside a UTF-8 sequence.
    size_t keep = Log::kMaxLineBytes;
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
    cut.assign(text.substr(0, keep));
    cut += "\xE2\x80\xA6 (" + std::to_string(text.size() - keep) + " bytes cut)";
    text = cut;
  }
  if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
  if (s.file) {
    if (s.fileBytes > 0 && s.fileBytes + static_cast<long long>(text.size()) + 5 > Log::kMaxFileBytes) Rotate(s);
    if (s.file) {
      int n = std::fprintf(s.file, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
      if (n > 0) s.fileBytes += n;
      std::fflush(s.file);
    }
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
  s.path = path;
  OpenFile(s);
  // A file already over the cap from an earlier run starts the rotation at once.
  if (s.file && s.fileBytes >= kMaxFileBytes) Rotate(s);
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
