// HttpClient in the browser build: the browser runs every transfer; Poll, once a frame, finishes those
// that have ended. Nothing waits, so a blocking GET cannot exist here.
#include <algorithm>

#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/WebFetch.h"

namespace engine {

HttpClient& HttpClient::Shared() {
  static HttpClient client;
  return client;
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
  CancelAll();
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, const HttpOptions& options) {
  std::shared_ptr<HttpRequest> request(new HttpRequest(url));
  if (!request->Prepare(options)) {
    Log::Error("HttpClient::Get: refused \"" + url + "\": " + request->Response().errorText);
    return request;
  }
  active.push_back(request);
  return request;
}

void HttpClient::Poll() {
  if (active.empty()) return;
  // A copy: finishing a request may let its owner start another.
  auto running = active;
  for (auto& request : running) {
    if (request->Done() || !request->fetchId) continue;
    if (mt_fetch_done(request->fetchId)) {
      request->Finish(0);
    } else {
      request->received = static_cast<int64_t>(mt_fetch_received(request->fetchId));
      request->contentLength = static_cast<int64_t>(mt_fetch_length(request->fetchId));
    }
  }
  std::erase_if(active, [](const std::shared_ptr<HttpRequest>& r) { return r->Done(); });
}

int HttpClient::Running() const {
  return static_cast<int>(std::count_if(active.begin(), active.end(), [](const auto& r) { return !r->Done(); }));
}

HttpResponse HttpClient::GetBlocking(const std::string& url, int) {
  // The page's only thread must not wait: the answer is a failure, as for a host that is not there.
  static bool told = false;
  if (!told) Log::Error("HttpClient::GetBlocking: the browser build cannot wait for \"" + url + "\"; it fails at once");
  told = true;
  HttpRequest request(url);
  request.Fail(HttpError::Connection, "blocking requests are not available in the browser");
  return request.Response();
}

void HttpClient::CancelAll() {
  auto running = std::move(active);
  active.clear();
  for (auto& request : running) request->Cancel();
}

}  // namespace engine
