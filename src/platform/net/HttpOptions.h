#pragma once
// Limits of one HTTP transfer. The application sets the process-wide defaults
// from its settings at start-up; a caller may pass its own for one request.
#include <cstdint>

namespace engine {

/// Timeouts and body cap of one transfer; a timeout of 0 leaves that limit to
/// libcurl (no total limit, a connect limit of its own default).
struct HttpOptions {
  /// The body cap of text downloads (tables, texts): 8 MB.
  static constexpr int64_t kTextBodyLimit = 8LL << 20;
  /// The body cap of binary downloads (bundles, pictures, clips): 64 MB.
  static constexpr int64_t kBundleBodyLimit = 64LL << 20;

  /// Longest wait for the connection to be established.
  int connectTimeoutMs = 5000;
  /// Longest time the whole transfer may take, connecting included.
  int totalTimeoutMs = 30000;
  /// Largest body accepted; a longer one ends the transfer with HttpError::TooLarge. 0 means no cap.
  int64_t maxBodyBytes = kTextBodyLimit;

  /// The options used when a caller passes none; changeable by the application.
  static HttpOptions& Defaults();
};

}  // namespace engine
