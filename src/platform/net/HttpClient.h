#pragma once
// HTTP GETs on libcurl's multi interface, all on the main thread: Get starts a
// transfer and returns at once, Poll (once per frame) moves every transfer on
// without blocking. Not thread-safe; only the main thread may use it.
#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpOptions.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace engine {

/// Starts, drives and finishes HTTP transfers.
class HttpClient {
 public:
  /// The client the frame loop polls.
  static HttpClient& Shared();

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Starts a GET and returns at once; a refused URL (empty, malformed, not
  /// http or https) gives a request already done with a connection error.
  std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpOptions& options = HttpOptions::Defaults());
  /// Advances every running transfer without blocking; call once per frame.
  void Poll();
  /// Number of transfers not yet done.
  int Running() const;
  /// Fetches the URL while blocking the caller for at most timeoutMs (which must be positive).
  HttpResponse GetBlocking(const std::string& url, int timeoutMs);
  /// Cancels every running transfer; each becomes done with a connection error.
  void CancelAll();

 private:
  void* multi = nullptr;  // CURLM*
  std::vector<std::shared_ptr<HttpRequest>> active;
};

}  // namespace engine
