// HttpRequest in the browser build: the same checks, limits and results as the libcurl one, with the
// transfer made by the browser's fetch() (platform/net/WebFetch.h).
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string_view>
#include <utility>

#include "platform/log/Log.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/WebFetch.h"

namespace engine {
namespace {

// The prefix must be given in lower case, since only the characters of s are folded.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i] >= 'A' && s[i] <= 'Z' ? static_cast<char>(s[i] - 'A' + 'a') : s[i];
    if (c != prefix[i]) return false;
  }
  return true;
}

// Returns "" when the URL may be fetched, else why not; the browser parses the rest.
std::string CheckUrl(const std::string& url) {
  if (url.empty()) return "empty URL";
  size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return "URL without a scheme";
  std::string_view rest(url);
  if (!StartsWithNoCase(rest, "http://") && !StartsWithNoCase(rest, "https://"))
    return "unsupported scheme \"" + url.substr(0, colon) + "\" (only http and https)";
  size_t host = url.find("//") + 2;
  if (host >= url.size() || url[host] == '/' || url[host] == '?' || url[host] == '#') return "malformed URL: no host";
  return {};
}

// Copies the text before freeing it, as the caller owns the buffer; a null result becomes an empty
// string.
std::string TakeText(int id, int which) {
  char* text = mt_fetch_text(id, which);
  std::string out = text ? text : "";
  std::free(text);
  return out;
}

// A host the browser cannot reach fails every request alike; its origin is logged the first time only.
void LogUnreachableOnce(const std::string& url, const std::string& text) {
  static std::set<std::string> logged;
  size_t host = url.find("//");
  size_t end = host == std::string::npos ? url.size() : url.find('/', host + 2);
  std::string origin = url.substr(0, end);
  if (logged.insert(origin).second) Log::Error("HttpRequest: " + origin + ": " + text);
}

}  // namespace

// currentUrl copies the member url, which is declared first and so already set; requestUrl has
// been moved from by then.
HttpRequest::HttpRequest(std::string requestUrl) : url(std::move(requestUrl)), currentUrl(url) {}

HttpRequest::~HttpRequest() {
  Release();
}

float HttpRequest::Progress() const {
  if (done && response.Ok()) return 1.0f;
  // Covers the unknown length (-1) and also 0, which would divide by zero. 50 of 200 bytes gives
  // 0.25.
  if (contentLength <= 0) return 0.0f;
  double part = static_cast<double>(received) / static_cast<double>(contentLength);
  return static_cast<float>(std::clamp(part, 0.0, 1.0));
}

void HttpRequest::Cancel() {
  if (done) return;
  Fail(HttpError::Connection, "request cancelled");
}

bool HttpRequest::Prepare(const HttpOptions& options) {
  std::string problem = CheckUrl(url);
  if (!problem.empty()) {
    // No transfer exists yet, so fetchId is still 0 and the Release inside Fail does nothing.
    Fail(HttpError::Connection, problem);
    return false;
  }
  // Negative limits become 0, which the fetch takes as no limit.
  maxBodyBytes = std::max<int64_t>(0, options.maxBodyBytes);
  fetchId = mt_fetch_start(url.c_str(), std::max(0, options.connectTimeoutMs), std::max(0, options.totalTimeoutMs),
                           static_cast<double>(maxBodyBytes));
  return true;
}

// Reads the finished transfer out of the browser; the argument is libcurl's code on the desktop.
void HttpRequest::Finish(int) {
  // Keeps a second call, or one after Cancel, from overwriting the result. Everything below must
  // be read before Release or Fail, because closing the id forgets the transfer.
  if (done || !fetchId) return;
  response.status = mt_fetch_status(fetchId);
  int error = mt_fetch_error(fetchId);
  if (error != 0) {
    std::string text = TakeText(fetchId, 0);
    if (error == 3) {
      Log::Error("HttpRequest: " + url + ": " + text);
      Fail(HttpError::TooLarge, std::move(text));
    } else {
      // Status 0 means no response came; a connection failure after a status arrived is not logged
      // here.
      if (response.status == 0) LogUnreachableOnce(url, text);
      Fail(HttpError::Connection, std::move(text));
    }
    return;
  }
  std::string statusText = TakeText(fetchId, 1);
  statusLine = "HTTP " + std::to_string(response.status) + (statusText.empty() ? "" : " " + statusText);
  std::string headers = TakeText(fetchId, 2);
  response.headers.clear();
  // Each turn takes one name and value: in "a\n1\nb\n2\n" the first pair ends at index 3 and the
  // next starts at 4. An incomplete last pair is dropped, and repeated names stay separate
  // entries.
  for (size_t at = 0; at < headers.size();) {
    size_t nameEnd = headers.find('\n', at);
    if (nameEnd == std::string::npos) break;
    size_t valueEnd = headers.find('\n', nameEnd + 1);
    if (valueEnd == std::string::npos) break;
    response.headers.emplace_back(headers.substr(at, nameEnd - at),
                                  headers.substr(nameEnd + 1, valueEnd - nameEnd - 1));
    at = valueEnd + 1;
  }
  auto size = static_cast<size_t>(mt_fetch_body_size(fetchId));
  response.body.resize(size);
  if (size > 0) mt_fetch_body_copy(fetchId, response.body.data());
  received = static_cast<int64_t>(size);
  // Tested after headers and body are stored, so an error page stays readable; Fail leaves them in
  // place.
  if (response.status >= 400) {
    Fail(HttpError::Protocol, statusLine);
    return;
  }
  done = true;
  Release();
}

void HttpRequest::Fail(HttpError error, std::string text) {
  response.error = error;
  response.errorText = std::move(text);
  done = true;
  Release();
}

void HttpRequest::Release() {
  // Clearing the id makes repeated calls harmless, such as the destructor's after Finish.
  if (!fetchId) return;
  mt_fetch_close(fetchId);
  fetchId = 0;
}

}  // namespace engine
