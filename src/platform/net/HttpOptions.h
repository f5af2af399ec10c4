#pragma once
// Limits of one HTTP transfer. The application sets the process-wide defaults
// from its settings at start-up; a caller may pass its own for one request.

namespace engine {

/// Timeouts of one transfer, in milliseconds; 0 leaves that limit to libcurl
/// (no total limit, a connect limit of its own default).
struct HttpOptions {
  /// Longest wait for the connection to be established.
  int connectTimeoutMs = 5000;
  /// Longest time the whole transfer may take, connecting included.
  int totalTimeoutMs = 30000;

  /// The options used when a caller passes none; changeable by the application.
  static HttpOptions& Defaults();
};

}  // namespace engine
