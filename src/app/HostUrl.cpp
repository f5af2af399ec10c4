#include "app/HostUrl.h"

bool CheckHostUrl(const std::string& url, std::string& error) {
  if (url.empty()) return true;
  size_t rest = url.rfind("http://", 0) == 0 ? 7 : url.rfind("https://", 0) == 0 ? 8 : 0;
  if (rest == 0) {
    error = "'" + url + "' must start with http:// or https://";
    return false;
  }
  // The host runs to the port, path, query or fragment; a user name before '@' is no host.
  std::string authority = url.substr(rest, url.find_first_of("/?#", rest) - rest);
  if (size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  std::string host = authority.substr(0, authority.rfind(':'));
  if (!authority.empty() && authority.front() == '[') host = authority.substr(0, authority.find(']') + 1);
  if (host.empty() || host == "[]") {
    error = "'" + url + "' names no host";
    return false;
  }
  return true;
}
