#pragma once
// One GET in flight or finished. HttpClient creates it, drives it on the main
// thread and keeps it alive until it is done; the caller polls Done().
#include <array>
#include <cstdint>
#include <string>

#include "platform/net/HttpOptions.h"
#include "platform/net/HttpResponse.h"

namespace engine {

class HttpClient;

/// A single HTTP GET and, once Done(), its response.
class HttpRequest {
 public:
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  /// Whether the transfer has ended, successfully or not.
  bool Done() const { return done; }
  /// Fraction of the body received (0..1); 0 while the length is unknown, 1 once done successfully.
  float Progress() const;
  /// The response; complete only once Done().
  const HttpResponse& Response() const { return response; }
  /// The URL as requested.
  const std::string& Url() const { return url; }
  /// Stops the transfer; it becomes done with a connection error. No effect once done.
  void Cancel();

 private:
  friend class HttpClient;

  explicit HttpRequest(std::string requestUrl);
  // Checks the URL and prepares the transfer; on a refused URL the request is
  // left done with a connection error and false is returned.
  bool Prepare(const HttpOptions& options);
  // Ends the transfer with libcurl's result code and releases the handle.
  void Finish(int curlCode);
  // Ends the transfer with the given failure and releases the handle.
  void Fail(HttpError error, std::string text);
  // Takes the handle out of its multi stack and frees it.
  void Release();
  // Receives one header line of any response in a redirect chain; false stops the transfer.
  bool OnHeaderLine(const char* data, size_t size);
  // Notes (and logs) why a callback is about to stop the transfer.
  void Abort(HttpError error, std::string text);

  static size_t BodyCallback(char* data, size_t size, size_t count, void* self);
  static size_t HeaderCallback(char* data, size_t size, size_t count, void* self);

  std::string url;
  std::string currentUrl;  // the URL of the response being read, after redirects
  HttpResponse response;
  bool done = false;
  std::string statusLine;
  int64_t received = 0;
  int64_t contentLength = -1;
  int currentStatus = 0;
  int64_t maxBodyBytes = 0;
  HttpError abortError = HttpError::None;
  std::string abortText;  // set when a callback stopped the transfer
  void* easy = nullptr;   // CURL*, while the transfer exists
  void* multi = nullptr;  // CURLM* it was added to, if any
  int fetchId = 0;        // the browser's transfer, in the web build (HttpRequestWeb.cpp)
  std::array<char, 256> errorBuffer{};
};

}  // namespace engine
