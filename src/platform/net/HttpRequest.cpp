#include "platform/net/HttpRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>

#include "platform/log/Log.h"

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

// "scheme://host:port" of an absolute URL, lower-cased, the port filled in from
// the scheme; "" when it does not parse.
std::string Origin(const std::string& absolute) {
  CURLU* parsed = curl_url();
  if (!parsed) return {};
  std::string origin;
  char* scheme = nullptr;
  char* host = nullptr;
  char* port = nullptr;
  if (curl_url_set(parsed, CURLUPART_URL, absolute.c_str(), 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
    origin = std::string(scheme) + "://" + host + ":" + port;
    for (char& c : origin) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  curl_free(scheme);
  curl_free(host);
  curl_free(port);
  curl_url_cleanup(parsed);
  return origin;
}

// The absolute URL a Location value points to, read against the URL it came
// from; "" when it does not parse.
std::string Resolve(const std::string& base, std::string_view location) {
  CURLU* parsed = curl_url();
  if (!parsed) return {};
  std::string resolved;
  char* full = nullptr;
  if (curl_url_set(parsed, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK &&
      curl_url_set(parsed, CURLUPART_URL, std::string(location).c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_URL, &full, 0) == CURLUE_OK)
    resolved = full;
  curl_free(full);
  curl_url_cleanup(parsed);
  return resolved;
}

}  // namespace

HttpRequest::HttpRequest(std::string requestUrl) : url(std::move(requestUrl)), currentUrl(url) {}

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
  maxBodyBytes = std::max<int64_t>(0, options.maxBodyBytes);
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
#if LIBCURL_VERSION_NUM >= 0x075700
  // A cancelled or expired lookup is left to finish on its own thread instead
  // of being waited for: a resolver that never answers must not hold the frame.
  curl_easy_setopt(h, CURLOPT_QUICK_EXIT, 1L);
#endif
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
  if (!abortText.empty()) {
    // Our own callbacks stopped the transfer: the reason is theirs, not libcurl's.
    response.body.clear();
    response.body.shrink_to_fit();
    Fail(abortError, std::move(abortText));
    return;
  }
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

void HttpRequest::Abort(HttpError error, std::string text) {
  abortError = error;
  abortText = std::move(text);
  Log::Error("HttpRequest: " + url + ": " + abortText);
}

bool HttpRequest::OnHeaderLine(const char* data, size_t size) {
  std::string_view line(data, size);
  if (line.starts_with("HTTP/")) {
    // A new response begins (after a redirect or an interim answer); only the
    // last one is reported, so forget everything of the previous one.
    statusLine = std::string(Trim(line));
    response.headers.clear();
    response.body.clear();
    received = 0;
    contentLength = -1;
    currentStatus = 0;
    size_t space = line.find(' ');
    if (space != std::string_view::npos) {
      std::string_view code = line.substr(space + 1, 3);
      std::from_chars(code.data(), code.data() + code.size(), currentStatus);
    }
    return true;
  }
  if (Trim(line).empty()) return true;
  if ((line.front() == ' ' || line.front() == '\t') && !response.headers.empty()) {
    // An old-style folded line continues the previous header's value.
    std::string& value = response.headers.back().second;
    value += ' ';
    value += Trim(line);
    return true;
  }
  size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return true;
  std::string_view name = line.substr(0, colon);
  std::string_view value = Trim(line.substr(colon + 1));
  response.headers.emplace_back(std::string(name), std::string(value));
  if (SameName(name, "Content-Length")) {
    int64_t length = -1;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
    contentLength = ec == std::errc() && end == value.data() + value.size() ? length : -1;
    bool redirect = currentStatus >= 300 && currentStatus < 400;
    if (!redirect && maxBodyBytes > 0 && contentLength > maxBodyBytes) {
      Abort(HttpError::TooLarge, "the body of " + std::to_string(contentLength) + " bytes is over the cap of " +
                                     std::to_string(maxBodyBytes) + " bytes");
      return false;
    }
  }
  if (SameName(name, "Location") && currentStatus >= 300 && currentStatus < 400) {
    // Redirects stay on the origin that was asked: a server may move a file,
    // never send the game to another host, port or scheme.
    std::string next = Resolve(currentUrl, value);
    if (next.empty() || Origin(next) != Origin(currentUrl)) {
      Abort(HttpError::Connection, "refused the redirect to \"" + std::string(value) +
                                       "\" (only the same scheme, host and port are followed)");
      return false;
    }
    currentUrl = std::move(next);
  }
  return true;
}

size_t HttpRequest::BodyCallback(char* data, size_t size, size_t count, void* self) {
  auto* request = static_cast<HttpRequest*>(self);
  size_t bytes = size * count;
  int64_t cap = request->maxBodyBytes;
  if (cap > 0 && request->received + static_cast<int64_t>(bytes) > cap) {
    // A server that sent no length, or a false one: stop at the cap.
    request->Abort(HttpError::TooLarge, "the body is over the cap of " + std::to_string(cap) + " bytes");
    return 0;
  }
  request->response.body.append(data, bytes);
  request->received += static_cast<int64_t>(bytes);
  return bytes;
}

size_t HttpRequest::HeaderCallback(char* data, size_t size, size_t count, void* self) {
  size_t bytes = size * count;
  // Anything but the full count ends the transfer.
  return static_cast<HttpRequest*>(self)->OnHeaderLine(data, bytes) ? bytes : 0;
}

}  // namespace engine
