#pragma once
// Where the remote configuration lives. The host is a setting; with none set
// every remote address is empty and downloads fail at once without a request.
#include <string>

/// Builds the remote addresses of the configuration server.
class DownloadEndpoints {
 public:
  /// Sets the configuration host, e.g. "http://127.0.0.1:8080" (trailing "/" dropped).
  static void SetConfigHost(std::string host);
  /// The configuration host in force.
  static const std::string& ConfigHost();
  /// The full address of a path on the configuration server, or "" when no host is set.
  static std::string ConfigUrl(const std::string& path);
};
