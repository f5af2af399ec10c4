#pragma once
// The developer log: information and error lines to standard error and to a
// file in the data folder. Tests capture lines through a sink. A line longer
// than 2 KB is cut with a marker saying how much went; the file is capped at
// 4 MB by moving it to "<file>.1" (replacing the older one) and starting anew.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

/// One line as written, for captures and the dump.
struct LogLine {
  LogLevel level;
  std::string text;
};

/// Static front of the developer log.
class Log {
 public:
  /// Longest line kept whole, in bytes; the rest is replaced by "… (N bytes cut)".
  static constexpr size_t kMaxLineBytes = 2048;
  /// Size at which the log file is moved to "<file>.1" and a new one begun.
  static constexpr long long kMaxFileBytes = 4LL << 20;

  /// Writes an information line.
  static void Info(std::string_view text);
  /// Writes an error line.
  static void Error(std::string_view text);
  /// Opens (appending) the log file, rotating it first when it is already over the cap; an empty path closes it.
  static void SetFile(const std::string& path);
  /// Turns the copy to standard error on or off (tests keep it off).
  static void SetEcho(bool echo);
  /// Number of error lines written since start or the last ResetCounts.
  static int ErrorCount();
  /// Number of information lines written since start or the last ResetCounts.
  static int InfoCount();
  /// Clears both counters.
  static void ResetCounts();
  /// Adds a sink that sees every line; returns an id for RemoveSink.
  static int AddSink(std::function<void(const LogLine&)> sink);
  /// Removes a sink added by AddSink.
  static void RemoveSink(int id);
};

/// Collects every line written while it lives; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  /// Every captured line, in order.
  const std::vector<LogLine>& Lines() const { return lines; }
  /// Whether some captured line contains the text.
  bool Contains(std::string_view text) const;
  /// Number of captured error lines.
  int Errors() const;

 private:
  int id;
  std::vector<LogLine> lines;
};

}  // namespace engine
