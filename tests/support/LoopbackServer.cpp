#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <ctime>

#include "platform/log/Log.h"

namespace engine {
namespace {

constexpr int kSlowParts = 8;

// RFC 7231 date, spelled out by hand so the locale cannot change it.
std::string HttpDateNow() {
  // Indexed by tm_wday and tm_mon, which count from 0 at Sunday and January, so the order of both
  // tables matters.
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  // Fills a local struct rather than the static buffer of gmtime, as handlers may run on several
  // threads at once.
  gmtime_r(&now, &utc);
  char text[40];
  std::snprintf(text, sizeof(text), "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[utc.tm_wday], utc.tm_mday,
                kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

}  // namespace

LoopbackServer::LoopbackServer() : server(std::make_unique<httplib::Server>()) {
  // One request per connection and a short idle wait, so stopping never waits
  // on a client's idle keep-alive connection.
  server->set_keep_alive_max_count(1);
  server->set_keep_alive_timeout(1);
  server->Get(".*", [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); });
  // Binding happens before the thread starts, so the port is known and Url works as soon as the
  // constructor returns.
  port = server->bind_to_any_port("127.0.0.1");
  if (port <= 0) {
    Log::Error("LoopbackServer: could not bind 127.0.0.1");
    port = 0;
    // No thread was started, so this keeps the destructor from waiting for one.
    finished = true;
    return;
  }
  thread = std::thread([this] {
    server->listen_after_bind();
    finished = true;
  });
  // The socket already listens, but stop() only works once the loop runs.
  for (int i = 0; i < 500 && !server->is_running() && !finished; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

LoopbackServer::~LoopbackServer() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Set under the mutex, so a handler cannot miss the signal between testing the flag and going
    // to sleep.
    stopping = true;
  }
  stopSignal.notify_all();
  // A stop() that comes before the loop runs has no effect, so it is repeated every 10 ms, for
  // about 5 s at most, until the thread reports its end.
  for (int i = 0; i < 500 && !finished; ++i) {
    server->stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (thread.joinable()) thread.join();
}

void LoopbackServer::Serve(const std::string& path, std::string body, int status, std::string contentType,
                           Headers headers) {
  std::lock_guard<std::mutex> lock(mutex);
  // Replaces an earlier route for the same path. A request already being answered keeps the copy
  // it took.
  routes[path] = Route{Kind::Plain, std::move(body), status, std::move(contentType), std::move(headers), 0};
}

void LoopbackServer::ServeLate(const std::string& path, std::string body, int delayMs, Headers headers) {
  std::lock_guard<std::mutex> lock(mutex);
  routes[path] = Route{Kind::Plain, std::move(body), 200, "text/plain", std::move(headers), delayMs};
}

void LoopbackServer::ServeSlow(const std::string& path, std::string body, int delayMs) {
  std::lock_guard<std::mutex> lock(mutex);
  // Here the delay applies before each part of the body, not once before the whole answer as in
  // ServeLate.
  routes[path] = Route{Kind::Slow, std::move(body), 200, "application/octet-stream", {}, delayMs};
}

void LoopbackServer::ServeStream(const std::string& path, long long bytes, bool withLength) {
  std::lock_guard<std::mutex> lock(mutex);
  Route route{Kind::Stream, {}, 200, "text/plain", {}, 0};
  route.bytes = bytes;
  route.withLength = withLength;
  routes[path] = route;
}

void LoopbackServer::ServeHang(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex);
  // The status is set only once the server is stopping; until then the client gets nothing.
  routes[path] = Route{Kind::Hang, {}, 503, "text/plain", {}, 0};
}

void LoopbackServer::ServeRedirect(const std::string& path, std::string location, int status) {
  std::lock_guard<std::mutex> lock(mutex);
  // The body field carries the redirect target for this kind.
  routes[path] = Route{Kind::Redirect, std::move(location), status, {}, {}, 0};
}

std::string LoopbackServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

// Requests for paths without a route are counted too; a path not yet asked for gives 0.
int LoopbackServer::RequestCount(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex);
  auto it = counts.find(path);
  return it == counts.end() ? 0 : it->second;
}

int LoopbackServer::UnusedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // A result of 0 means that no port was found.
  if (fd < 0) return 0;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t size = sizeof(addr);
  int found = 0;
  // Binding to port 0 lets the system pick a free port; it is released unlistened.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size) == 0)
    found = ntohs(addr.sin_port);
  ::close(fd);
  return found;
}

// Returns true when the full time has passed and false when the server is stopping. The wait
// releases the mutex, so other requests go on meanwhile. Pause(0) merely checks the flag.
bool LoopbackServer::Pause(int ms) {
  std::unique_lock<std::mutex> lock(mutex);
  return !stopSignal.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
}

void LoopbackServer::Handle(const httplib::Request& request, httplib::Response& response) {
  Route route;
  bool known = false;
  {
    std::lock_guard<std::mutex> lock(mutex);
    ++counts[request.path];
    auto it = routes.find(request.path);
    if (it != routes.end()) {
      // Copied so that the lock ends before the answer starts. Pause and the hang case lock the
      // same mutex, which would deadlock if it were still held.
      route = it->second;
      known = true;
    }
  }
  if (!known) route = Route{Kind::Plain, "Not Found", 404, "text/plain", {}, 0};
  switch (route.kind) {
    case Kind::Plain:
      if (route.delayMs > 0 && !Pause(route.delayMs)) return;
      response.status = route.status;
      for (const auto& [name, value] : route.headers) response.set_header(name, value);
      response.set_content(route.body, route.contentType);
      break;
    case Kind::Slow: {
      response.status = 200;
      // Rounds up, so at most eight parts are sent: 100 bytes give parts of 13, seven full ones
      // and a last one of 9.
      size_t part = std::max<size_t>(1, (route.body.size() + kSlowParts - 1) / kSlowParts);
      int delay = route.delayMs;
      // The provider runs after Handle has returned, so it shares ownership of the body instead of
      // pointing into the local route.
      auto body = std::make_shared<std::string>(std::move(route.body));
      response.set_content_provider(body->size(), route.contentType,
                                    [this, body, part, delay](size_t offset, size_t length, httplib::DataSink& sink) {
                                      if (!Pause(delay)) return false;
                                      return sink.write(body->data() + offset, std::min(part, length));
                                    });
      break;
    }
    case Kind::Stream: {
      response.status = 200;
      // One 64 KiB block is sent again and again, so a huge answer needs no more memory than a
      // small one.
      auto chunk = std::make_shared<std::string>(64 * 1024, 'x');
      long long total = route.bytes;
      if (route.withLength) {
        response.set_content_provider(static_cast<size_t>(total), route.contentType,
                                      [this, chunk](size_t, size_t length, httplib::DataSink& sink) {
                                        // Returning false aborts the transfer, which lets a long
                                        // stream end soon after shutdown begins.
                                        if (!Pause(0)) return false;
                                        return sink.write(chunk->data(), std::min(chunk->size(), length));
                                      });
      } else {
        // Keeps the running total between provider calls. The chunked form announces no length, so
        // the client learns the size only at the end.
        auto sent = std::make_shared<long long>(0);
        response.set_chunked_content_provider(
            route.contentType, [this, chunk, total, sent](size_t, httplib::DataSink& sink) {
              if (!Pause(0)) return false;
              if (*sent >= total) {
                sink.done();
                return true;
              }
              // The last block is cut to fit: 150000 bytes go out as 65536, 65536 and 18928.
              size_t n = static_cast<size_t>(std::min<long long>(static_cast<long long>(chunk->size()), total - *sent));
              *sent += static_cast<long long>(n);
              return sink.write(chunk->data(), n);
            });
      }
      break;
    }
    case Kind::Hang: {
      std::unique_lock<std::mutex> lock(mutex);
      // Holds the request open until the destructor signals; the predicate makes it ignore
      // spurious wake-ups.
      stopSignal.wait(lock, [this] { return stopping; });
      response.status = route.status;
      break;
    }
    case Kind::Redirect:
      response.set_redirect(route.body, route.status);
      break;
  }
  // Like any origin server with a clock; a route may give its own instead.
  if (!response.has_header("Date")) response.set_header("Date", HttpDateNow());
}

}  // namespace engine
