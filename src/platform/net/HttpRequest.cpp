#include "platform/net/HttpRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>

namespace engine {
namespace {

static_assert(CURL_ERROR_SIZE <= 256, "error buffer too small for libcurl");

// Only the web is reachable: no file, ftp or other scheme, on the first
// request or on any redirect.
constexpr const char* kAllowedProtocols = "http,https";
constexpr long kMaxRedirects = 5;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (x != y) return false;
  }
  return true;
}

// Returns "" when the URL may be fetched, else why not.
std::string CheckUrl(const std::string& url) {
  if (url.empty()) return "empty URL";
  CURLU* parsed = curl_url();
  if (!parsed) return "out of memory";
  std::string problem;
  CURLUcode rc = curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME);
  if (rc != CURLUE_OK) {
    problem = std::string("malformed URL: ") + curl_url_strerror(rc);
  } else {
    char* scheme = nullptr;
    if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || !scheme) {
      problem = "URL without a scheme";
    } else if (!SameName(scheme, "http") && !SameName(scheme, "https")) {
      problem = std::string("unsupported scheme \"") + scheme + "\" (only http and https)";
    }
    curl_free(scheme);
  }
  curl_url_cleanup(parsed);
  return problem;
}

}  // namespace

HttpRequest::HttpRequest(std::string requestUrl) : url(std::move(requestUrl)) {}

HttpRequest::~HttpRequest() {
  Release();
}

float HttpRequest::Progress() const {
  if (done && response.Ok()) return 1.0f;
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
  if (problem.empty()) {
    easy = curl_easy_init();
    if (!easy) problem = "could not create a transfer";
  }
  if (!problem.empty()) {
    Fail(HttpError::Connection, problem);
    return false;
  }
  CURL* h = easy;
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max(0, options.connectTimeoutMs)));
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(0, options.totalTimeoutMs)));
  // Timeouts must not use signals: the game may run other threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer.data());
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &HttpRequest::BodyCallback);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &HttpRequest::HeaderCallback);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(h, CURLOPT_PRIVATE, this);
  return true;
}

void HttpRequest::Finish(int curlCode) {
  if (done) return;
  auto code = static_cast<CURLcode>(curlCode);
  long status = 0;
  if (easy) curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_RESPONSE_CODE, &status);
  response.status = static_cast<int>(status);
  if (code != CURLE_OK) {
    // Timeouts land here too, which is what callers expect: an expired
    // request is a connection failure.
    std::string text = errorBuffer[0] ? std::string(errorBuffer.data()) : curl_easy_strerror(code);
    Fail(HttpError::Connection, std::move(text));
    return;
  }
  if (response.status >= 400) {
    std::string text = statusLine.empty() ? "HTTP " + std::to_string(response.status) : statusLine;
    Fail(HttpError::Protocol, std::move(text));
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
  if (!easy) return;
  if (multi) curl_multi_remove_handle(static_cast<CURLM*>(multi), static_cast<CURL*>(easy));
  curl_easy_cleanup(static_cast<CURL*>(easy));
  easy = nullptr;
  multi = nullptr;
}

void HttpRequest::OnHeaderLine(const char* data, size_t size) {
  std::string_view line(data, size);
  if (line.starts_with("HTTP/")) {
    // A new response begins (after a redirect or an interim answer); only the
    // last one is reported, so forget everything of the previous one.
    statusLine = std::string(Trim(line));
    response.headers.clear();
    response.body.clear();
    received = 0;
    contentLength = -1;
    return;
  }
  if (Trim(line).empty()) return;
  if ((line.front() == ' ' || line.front() == '\t') && !response.headers.empty()) {
    // An old-style folded line continues the previous header's value.
    std::string& value = response.headers.back().second;
    value += ' ';
    value += Trim(line);
    return;
  }
  size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return;
  std::string_view name = line.substr(0, colon);
  std::string_view value = Trim(line.substr(colon + 1));
  response.headers.emplace_back(std::string(name), std::string(value));
  if (SameName(name, "Content-Length")) {
    int64_t length = -1;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
    contentLength = ec == std::errc() && end == value.data() + value.size() ? length : -1;
  }
}

size_t HttpRequest::BodyCallback(char* data, size_t size, size_t count, void* self) {
  auto* request = static_cast<HttpRequest*>(self);
  size_t bytes = size * count;
  request->response.body.append(data, bytes);
  request->received += static_cast<int64_t>(bytes);
  return bytes;
}

size_t HttpRequest::HeaderCallback(char* data, size_t size, size_t count, void* self) {
  size_t bytes = size * count;
  static_cast<HttpRequest*>(self)->OnHeaderLine(data, bytes);
  return bytes;
}

}  // namespace engine
