/*
 * Keeps one process-wide configuration host and joins paths to it by plain concatenation, so a
 * path needs its own leading "/".
 */
#include "content/DownloadEndpoints.h"

namespace {
// Built on first call, so use during static initialization works.
std::string& Host() {
  static std::string host;
  return host;
}
}  // namespace

void DownloadEndpoints::SetConfigHost(std::string host) {
  while (!host.empty() && host.back() == '/') host.pop_back();
  Host() = std::move(host);
}

const std::string& DownloadEndpoints::ConfigHost() {
  return Host();
}

std::string DownloadEndpoints::ConfigUrl(const std::string& path) {
  return Host().empty() ? std::string() : Host() + path;
}
