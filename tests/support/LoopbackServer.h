#pragma once
// A small HTTP server on 127.0.0.1 for tests: it listens on a free port in a
// background thread and answers the routes a test registers, at any time.
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace engine {

/// Loopback HTTP server with canned, slow, hanging and redirecting routes.
class LoopbackServer {
 public:
  /// Extra response headers, in the order they are sent.
  using Headers = std::vector<std::pair<std::string, std::string>>;

  /// Binds 127.0.0.1 on a free port and starts answering.
  LoopbackServer();
  /// Releases hanging routes, stops the server and joins its thread.
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  /// Answers GET path with the body; every answer carries a current "Date" unless headers set one.
  void Serve(const std::string& path, std::string body, int status = 200, std::string contentType = "text/plain",
             Headers headers = {});
  /// Answers as Serve does, but only after waiting delayMs (a server that answers late).
  void ServeLate(const std::string& path, std::string body, int delayMs, Headers headers = {});
  /// Answers with the body and its Content-Length, sent in eight parts with delayMs before each.
  void ServeSlow(const std::string& path, std::string body, int delayMs);
  /// Answers with `bytes` bytes of 'x' made as they are sent (cheap for huge bodies); with
  /// withLength a Content-Length is sent, else the body is chunked.
  void ServeStream(const std::string& path, long long bytes, bool withLength);
  /// Accepts the request and never answers until the server stops.
  void ServeHang(const std::string& path);
  /// Answers with a redirect to location (absolute URL or path).
  void ServeRedirect(const std::string& path, std::string location, int status = 302);
  /// "http://127.0.0.1:PORT" followed by path.
  std::string Url(const std::string& path) const;
  /// The port listened on; 0 when binding failed.
  int Port() const { return port; }
  /// Number of requests received for path so far, known route or not.
  int RequestCount(const std::string& path) const;
  /// A loopback port nothing listens on at the moment of the call.
  static int UnusedPort();

 private:
  enum class Kind { Plain, Slow, Hang, Redirect, Stream };
  struct Route {
    Kind kind = Kind::Plain;
    std::string body;
    int status = 200;
    std::string contentType;
    Headers headers;
    int delayMs = 0;
    long long bytes = 0;
    bool withLength = false;
  };

  void Handle(const httplib::Request& request, httplib::Response& response);
  // Sleeps up to ms; false when the server is stopping meanwhile.
  bool Pause(int ms);

  std::unique_ptr<httplib::Server> server;
  std::thread thread;
  std::atomic<bool> finished{false};
  int port = 0;
  mutable std::mutex mutex;
  std::condition_variable stopSignal;
  bool stopping = false;
  std::map<std::string, Route> routes;
  std::map<std::string, int> counts;
};

}  // namespace engine
