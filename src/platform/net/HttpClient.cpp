/*
 * Runs GETs on one libcurl multi stack. Get prepares a request, adds its easy handle to the stack
 * and shares ownership through the active list; Poll drives the stack, passes each result to the
 * request's Finish and drops what is done. GetBlocking uses neither stack nor list and runs its
 * own easy handle to the end. Failures come back as finished requests, so Get never returns null.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "platform/log/Log.h"

namespace engine {
namespace {

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpClient& HttpClient::Shared() {
  static HttpClient client;
  return client;
}

HttpClient::HttpClient() {
  InitCurlOnce();
  multi = curl_multi_init();
  if (!multi) Log::Error("HttpClient: could not create the transfer stack; every request will fail");
}

HttpClient::~HttpClient() {
  // Must come before the cleanup: cancelling takes each easy handle off the stack and clears the
  // request's multi pointer, so a request a caller still holds won't touch the freed stack later.
  CancelAll();
  if (multi) curl_multi_cleanup(static_cast<CURLM*>(multi));
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, const HttpOptions& options) {
  std::shared_ptr<HttpRequest> request(new HttpRequest(url));
  if (!request->Prepare(options)) {
    Log::Error("HttpClient::Get: refused \"" + url + "\": " + request->Response().errorText);
    return request;
  }
  if (!multi || curl_multi_add_handle(static_cast<CURLM*>(multi), request->easy) != CURLM_OK) {
    request->Fail(HttpError::Connection, "could not start the transfer");
    Log::Error("HttpClient::Get: could not start \"" + url + "\"");
    return request;
  }
  // Set only once the add succeeded, because Release removes the handle from the stack whenever
  // this is set.
  request->multi = multi;
  active.push_back(request);
  return request;
}

void HttpClient::Poll() {
  if (!multi || active.empty()) return;
  auto* stack = static_cast<CURLM*>(multi);
  int stillRunning = 0;
  CURLMcode mc = curl_multi_perform(stack, &stillRunning);
  if (mc != CURLM_OK) Log::Error(std::string("HttpClient::Poll: ") + curl_multi_strerror(mc));
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(stack, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    // The message dies with its handle, so read it before finishing.
    CURL* easy = msg->easy_handle;
    CURLcode result = msg->data.result;
    char* owner = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
    if (owner) reinterpret_cast<HttpRequest*>(owner)->Finish(result);
  }
  // Drop finished and cancelled requests; callers hold their own references.
  std::erase_if(active, [](const std::shared_ptr<HttpRequest>& r) { return r->Done(); });
}

int HttpClient::Running() const {
  // A cancelled request stays listed until the next Poll, so the list's size would count too many.
  return static_cast<int>(std::count_if(active.begin(), active.end(), [](const auto& r) { return !r->Done(); }));
}

HttpResponse HttpClient::GetBlocking(const std::string& url, int timeoutMs) {
  HttpRequest request(url);
  if (timeoutMs <= 0) {
    // An unlimited blocking call could freeze the game for good.
    Log::Error("HttpClient::GetBlocking: timeout must be positive, got " + std::to_string(timeoutMs));
    request.Fail(HttpError::Connection, "no timeout given");
    return request.Response();
  }
  // One limit serves connecting and the whole transfer; the body cap is kTextBodyLimit, whatever
  // Defaults() holds.
  if (!request.Prepare(HttpOptions{timeoutMs, timeoutMs})) {
    Log::Error("HttpClient::GetBlocking: refused \"" + url + "\": " + request.Response().errorText);
    return request.Response();
  }
  request.Finish(curl_easy_perform(static_cast<CURL*>(request.easy)));
  return request.Response();
}

void HttpClient::CancelAll() {
  // Move the list out first: nothing here may see a half-cleared list.
  auto running = std::move(active);
  active.clear();
  for (auto& request : running) request->Cancel();
}

}  // namespace engine
