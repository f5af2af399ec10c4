/*
 * Runs an HttpClient against loopback servers and checks how each request ends: its status,
 * headers, body, progress and kind of error. The client is polled, so PollUntil calls Poll until a
 * condition holds or a time bound runs out, and Fetch uses it to bring one GET to its end. Answers
 * are registered on the server under a path before that path is requested. The server also counts
 * requests by path, which lets a test tell a transfer that was refused beforehand from one that
 * was really made.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "support/LoopbackServer.h"

namespace engine {
namespace {

// Polls as the frame loop would until done() holds or the bound runs out.
bool PollUntil(HttpClient& client, const std::function<bool()>& done, int boundMs = 5000) {
  // The steady clock is used because a change of the system time must not shorten or stretch the
  // bound.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
  // The condition is checked before each Poll, so a request that is already done needs none, and a
  // condition with side effects sees the state before the first one.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// libcurl words an expired limit as "timed out" or "Timeout was reached".
bool MentionsTimeout(std::string text) {
  // The inner cast is needed because tolower is undefined for negative values, which a plain char
  // may hold.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text.find("timed out") != std::string::npos || text.find("timeout") != std::string::npos;
}

// A loopback port whose accept queue is full, so a new connection is never
// established and only a connect timeout ends the attempt.
class FullBacklogListener {
 public:
  // The port in addr stays 0, so the system picks a free one at bind and getsockname reads it
  // back. On Linux a backlog of 0 still holds one connection; the filler takes that place, and
  // since nothing here calls accept, it stays taken.
  FullBacklogListener() {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(addr);
    ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    ::listen(listener, 0);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &size);
    port = ntohs(addr.sin_port);
    filler = ::socket(AF_INET, SOCK_STREAM, 0);
    ::connect(filler, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
  }
  ~FullBacklogListener() {
    ::close(filler);
    ::close(listener);
  }
  int port = 0;

 private:
  // Both sockets stay open for the life of the object. Closing either would free the place or the
  // port, and a new attempt would no longer hang.
  int listener = -1;
  int filler = -1;
};

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetEcho(false); }

  // Runs one GET to completion, failing the test if it does not end in time.
  std::shared_ptr<HttpRequest> Fetch(const std::string& url, const HttpOptions& options = {}) {
    // An options object is passed even when the caller gives none, so a test of
    // HttpOptions::Defaults() has to call client.Get directly.
    auto request = client.Get(url, options);
    // Only records a failure: the request is returned even if it is unfinished, and the caller's
    // checks still run.
    EXPECT_TRUE(PollUntil(client, [&] { return request->Done(); })) << url;
    return request;
  }

  // Declared before the client and so destroyed after it: the client goes away while its server
  // still exists.
  LoopbackServer server;
  HttpClient client;
};

TEST_F(HttpClientTest, TextBodyAndHeaders) {
  server.Serve("/hello", "hello, tower", 200, "text/plain", {{"X-Floor-Count", "6"}});
  auto request = Fetch(server.Url("/hello"));
  const HttpResponse& r = request->Response();
  EXPECT_TRUE(r.Ok()) << r.errorText;
  EXPECT_EQ(r.error, HttpError::None);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "hello, tower");
  EXPECT_EQ(r.errorText, "");
  EXPECT_EQ(request->Url(), server.Url("/hello"));
  EXPECT_EQ(request->Progress(), 1.0f);

  std::string date = r.Header("Date");
  EXPECT_FALSE(date.empty());
  EXPECT_NE(date.find(" GMT"), std::string::npos) << date;
  // Lookup ignores the case of the name, and a header that was not sent gives an empty string.
  EXPECT_EQ(r.Header("date"), date);
  EXPECT_EQ(r.Header("DATE"), date);
  EXPECT_EQ(r.Header("x-floor-count"), "6");
  EXPECT_EQ(r.Header("Content-Length"), "12");
  EXPECT_EQ(r.Header("X-Not-Sent"), "");

  // Header() would hide a changed spelling, so the list is searched directly for the name exactly
  // as it was sent.
  bool dateAsSent = false;
  for (const auto& [name, value] : r.headers) dateAsSent |= name == "Date" && value == date;
  EXPECT_TRUE(dateAsSent);
  EXPECT_EQ(server.RequestCount("/hello"), 1);
}

TEST_F(HttpClientTest, ExactDateHeaderIsPassedThrough) {
  server.Serve("/clock", "", 200, "text/plain", {{"Date", "Tue, 03 Jun 2025 10:00:00 GMT"}});
  auto request = Fetch(server.Url("/clock"));
  EXPECT_EQ(request->Response().Header("date"), "Tue, 03 Jun 2025 10:00:00 GMT");
}

TEST_F(HttpClientTest, ErrorStatusesAreProtocolErrors) {
  struct Case {
    const char* path;
    int status;
    const char* statusLine;
  };
  server.Serve("/gone", "no such sheet", 404);
  server.Serve("/broken", "oops", 500);
  server.Serve("/denied", "", 403);
  const Case cases[] = {{"/gone", 404, "HTTP/1.1 404 Not Found"},
                        {"/broken", 500, "HTTP/1.1 500 Internal Server Error"},
                        {"/denied", 403, "HTTP/1.1 403 Forbidden"},
                        {"/never-registered", 404, "HTTP/1.1 404 Not Found"}};
  for (const Case& c : cases) {
    auto request = Fetch(server.Url(c.path));
    const HttpResponse& r = request->Response();
    EXPECT_FALSE(r.Ok()) << c.path;
    // Protocol means that an answer arrived with an error status. Failures without a usable answer
    // are Connection errors, as the tests below show.
    EXPECT_EQ(r.error, HttpError::Protocol) << c.path;
    EXPECT_EQ(r.status, c.status) << c.path;
    EXPECT_EQ(r.errorText, c.statusLine) << c.path;
  }
  // An error status does not discard the body.
  EXPECT_EQ(Fetch(server.Url("/gone"))->Response().body, "no such sheet");
}

TEST_F(HttpClientTest, RefusedPortIsConnectionError) {
  int port = LoopbackServer::UnusedPort();
  ASSERT_GT(port, 0);
  auto request = Fetch("http://127.0.0.1:" + std::to_string(port) + "/x");
  const HttpResponse& r = request->Response();
  EXPECT_EQ(r.error, HttpError::Connection);
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.errorText.empty());
  // A failed request is done but does not report full progress, so Progress() == 1 cannot stand in
  // for Done().
  EXPECT_LT(request->Progress(), 1.0f);
}

TEST_F(HttpClientTest, TotalTimeoutIsConnectionError) {
  server.ServeHang("/hang");
  // The first limit is for connecting, the second for the whole request, both in milliseconds.
  auto request = Fetch(server.Url("/hang"), HttpOptions{1000, 200});
  const HttpResponse& r = request->Response();
  EXPECT_EQ(r.error, HttpError::Connection);
  EXPECT_TRUE(MentionsTimeout(r.errorText)) << r.errorText;
  // The request did reach the server, so it was the total limit that ended it and not the connect
  // limit.
  EXPECT_EQ(server.RequestCount("/hang"), 1);
}

TEST_F(HttpClientTest, ConnectTimeoutIsConnectionError) {
  // Must outlive the request, since its destructor closes the sockets that keep the attempt
  // waiting.
  FullBacklogListener full;
  // The total limit is far beyond the poll bound, so only the connect limit can end it.
  auto request = Fetch("http://127.0.0.1:" + std::to_string(full.port) + "/", HttpOptions{200, 60000});
  ASSERT_TRUE(request->Done());
  EXPECT_EQ(request->Response().error, HttpError::Connection);
  EXPECT_TRUE(MentionsTimeout(request->Response().errorText)) << request->Response().errorText;
}

TEST_F(HttpClientTest, DefaultOptionsApplyWhenNoneGiven) {
  // Defaults() hands out one shared object, so the change reaches every later request in the
  // program until it is put back.
  HttpOptions saved = HttpOptions::Defaults();
  HttpOptions::Defaults().totalTimeoutMs = 200;
  server.ServeHang("/hang");
  auto request = client.Get(server.Url("/hang"));
  // Stock options would wait 30 s; the changed default must end it well within the bound.
  bool ended = PollUntil(
      client, [&] { return request->Done(); }, 4000);
  // Restored before the assertion, which returns from the test when it fails and would leave the
  // 200 ms limit to the tests after it.
  HttpOptions::Defaults() = saved;
  ASSERT_TRUE(ended);
  EXPECT_EQ(request->Response().error, HttpError::Connection);
}

TEST_F(HttpClientTest, ProgressRisesToExactlyOne) {
  std::string body(64 * 1024, '\0');
  // The repeating alphabet makes lost or reordered pieces show up in the comparison at the end,
  // which a body of equal bytes would hide.
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + i % 26);
  server.ServeSlow("/bundle", body, 30);
  auto request = client.Get(server.Url("/bundle"));
  std::vector<float> seen;
  // The condition doubles as the sampler: it runs once before each Poll. The first sample is
  // therefore taken before any data is read and must be below 1.
  ASSERT_TRUE(PollUntil(client, [&] {
    // Checked first so that the final 1 stays out of the samples.
    if (request->Done()) return true;
    seen.push_back(request->Progress());
    return false;
  }));
  ASSERT_FALSE(seen.empty());
  EXPECT_LT(seen.front(), 1.0f);
  bool between = false;
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_GE(seen[i], 0.0f);
    EXPECT_LE(seen[i], 1.0f);
    if (i > 0) {
      EXPECT_GE(seen[i], seen[i - 1]) << "progress went back at sample " << i;
    }
    // At least one sample must lie strictly between the ends; a jump from 0 to 1 would pass the
    // other checks.
    between |= seen[i] > 0.0f && seen[i] < 1.0f;
  }
  EXPECT_TRUE(between) << "no partial progress seen in " << seen.size() << " samples";
  EXPECT_TRUE(request->Response().Ok()) << request->Response().errorText;
  EXPECT_EQ(request->Progress(), 1.0f);
  EXPECT_EQ(request->Response().body, body);
}

TEST_F(HttpClientTest, ConcurrentRequestsGetTheirOwnBodies) {
  std::string alpha(20000, 'A'), beta(30000, 'B');
  server.ServeSlow("/alpha", alpha, 20);
  server.ServeSlow("/beta", beta, 20);
  auto a = client.Get(server.Url("/alpha"));
  auto b = client.Get(server.Url("/beta"));
  // Both count as running as soon as Get returns, before the first Poll.
  EXPECT_EQ(client.Running(), 2);
  ASSERT_TRUE(PollUntil(client, [&] { return a->Done() && b->Done(); }));
  EXPECT_EQ(client.Running(), 0);
  EXPECT_EQ(a->Response().body, alpha);
  EXPECT_EQ(b->Response().body, beta);
  EXPECT_EQ(server.RequestCount("/alpha"), 1);
  EXPECT_EQ(server.RequestCount("/beta"), 1);
}

TEST_F(HttpClientTest, RefusedUrlsAreDoneAtOnce) {
  // Points at the live server, so the failure comes from the scheme and not from a closed port.
  const std::string ftp = "ftp://127.0.0.1:" + std::to_string(server.Port()) + "/hello";
  const std::string cases[] = {"",        "file:///etc/passwd", ftp, "gopher://127.0.0.1/", "not a url",
                               "http://", "127.0.0.1/hello"};
  for (const std::string& url : cases) {
    // Made anew for each URL, so exactly one error is expected every time.
    LogCapture log;
    auto request = client.Get(url);
    ASSERT_NE(request, nullptr);
    // No Poll has run yet: a refused URL is finished inside Get and never becomes a running
    // transfer.
    EXPECT_TRUE(request->Done()) << url;
    EXPECT_EQ(request->Response().error, HttpError::Connection) << url;
    EXPECT_FALSE(request->Response().errorText.empty()) << url;
    EXPECT_TRUE(request->Response().body.empty()) << url;
    EXPECT_EQ(log.Errors(), 1) << url;
    EXPECT_EQ(client.Running(), 0) << url;
    client.Poll();
  }
  // The blocking call refuses the same URLs.
  EXPECT_EQ(client.GetBlocking("file:///etc/passwd", 500).error, HttpError::Connection);
}

TEST_F(HttpClientTest, SchemeIsCaseInsensitive) {
  server.Serve("/hello", "hi");
  auto request = Fetch("HTTP://127.0.0.1:" + std::to_string(server.Port()) + "/hello");
  EXPECT_EQ(request->Response().body, "hi");
}

TEST_F(HttpClientTest, RedirectsAreFollowedUpToFive) {
  server.Serve("/end", "arrived");
  server.ServeRedirect("/r0", "/end");
  // Each path leads to the one below it, so /rN takes N + 1 redirects to /end: five from /r4,
  // which is allowed, and six from /r5, which is not.
  for (int i = 1; i <= 5; ++i) server.ServeRedirect("/r" + std::to_string(i), "/r" + std::to_string(i - 1));
  server.ServeRedirect("/to-file", "file:///etc/passwd");

  auto five = Fetch(server.Url("/r4"));  // r4 -> r3 -> r2 -> r1 -> r0 -> end
  EXPECT_TRUE(five->Response().Ok()) << five->Response().errorText;
  EXPECT_EQ(five->Response().body, "arrived");
  // The headers belong to the final answer alone; those of the redirects on the way are dropped.
  EXPECT_EQ(five->Response().Header("Location"), "");

  auto six = Fetch(server.Url("/r5"));
  EXPECT_EQ(six->Response().error, HttpError::Connection);
  // Still 1 from the first chain: the second was cut off before it got there.
  EXPECT_EQ(server.RequestCount("/end"), 1);

  auto file = Fetch(server.Url("/to-file"));
  EXPECT_EQ(file->Response().error, HttpError::Connection);
  // Even on failure, nothing of the local file may have reached the body.
  EXPECT_EQ(file->Response().body.find("root:"), std::string::npos);
}

TEST_F(HttpClientTest, GetBlockingAnswersAndTimesOut) {
  server.Serve("/clock", "tick");
  HttpResponse ok = client.GetBlocking(server.Url("/clock"), 3000);
  EXPECT_TRUE(ok.Ok()) << ok.errorText;
  EXPECT_EQ(ok.body, "tick");
  EXPECT_FALSE(ok.Header("date").empty());

  server.ServeHang("/hang");
  HttpResponse late = client.GetBlocking(server.Url("/hang"), 200);
  EXPECT_EQ(late.error, HttpError::Connection);
  EXPECT_TRUE(MentionsTimeout(late.errorText)) << late.errorText;

  LogCapture log;
  // A limit of 0 is refused with a logged error and not taken as no limit. The request count below
  // stays at 1, so nothing was sent.
  EXPECT_EQ(client.GetBlocking(server.Url("/clock"), 0).error, HttpError::Connection);
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_EQ(server.RequestCount("/clock"), 1);
}

TEST_F(HttpClientTest, CancelEndsRunningTransfers) {
  server.ServeHang("/hang");
  auto one = client.Get(server.Url("/hang"));
  auto two = client.Get(server.Url("/hang"));
  // Waits until both requests have reached the server, so that transfers in progress are cancelled
  // and not ones that have yet to start.
  ASSERT_TRUE(PollUntil(client, [&] { return server.RequestCount("/hang") == 2; }));
  one->Cancel();
  // Cancel finishes the request at once, without a Poll, and leaves the other one running.
  EXPECT_TRUE(one->Done());
  EXPECT_EQ(one->Response().error, HttpError::Connection);
  EXPECT_EQ(client.Running(), 1);
  client.CancelAll();
  EXPECT_TRUE(two->Done());
  EXPECT_EQ(two->Response().error, HttpError::Connection);
  EXPECT_EQ(client.Running(), 0);
  client.Poll();
  // Cancelling a finished request changes nothing, and neither does a Poll after everything was
  // cancelled.
  one->Cancel();
  EXPECT_EQ(one->Response().error, HttpError::Connection);
}

TEST_F(HttpClientTest, DroppedRequestStillFinishes) {
  server.ServeSlow("/slow", std::string(4096, 'x'), 10);
  // The returned pointer is dropped, so the client itself has to keep the request alive until the
  // transfer ends.
  client.Get(server.Url("/slow"));
  EXPECT_EQ(client.Running(), 1);
  EXPECT_TRUE(PollUntil(client, [&] { return client.Running() == 0; }));
  EXPECT_EQ(server.RequestCount("/slow"), 1);
}

TEST_F(HttpClientTest, RedirectsToAnotherOriginAreRefused) {
  LoopbackServer other;
  other.Serve("/elsewhere", "wrong host");
  server.Serve("/here", "same host");
  std::string otherPort = std::to_string(other.Port());
  struct Case {
    const char* name;
    std::string location;
  };
  // An origin is scheme, host name and port together. Each case differs from the server's in at
  // least one: the https one keeps host and port, and localhost counts as another host although it
  // leads to the same machine.
  const Case cases[] = {
      {"other port", other.Url("/elsewhere")},
      {"scheme-relative", "//127.0.0.1:" + otherPort + "/elsewhere"},
      {"other scheme", "https://127.0.0.1:" + std::to_string(server.Port()) + "/here"},
      {"other host name", "http://localhost:" + otherPort + "/elsewhere"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A new path for each case, so no redirect overwrites an earlier one.
    std::string path = "/away" + std::to_string(n++);
    server.ServeRedirect(path, c.location);
    LogCapture log;
    auto request = Fetch(server.Url(path));
    EXPECT_EQ(request->Response().error, HttpError::Connection) << c.name;
    EXPECT_TRUE(log.Contains("refused the redirect")) << c.name;
  }
  // Neither target was fetched in any case: the redirect is refused before a request goes out, not
  // after the answer.
  EXPECT_EQ(other.RequestCount("/elsewhere"), 0);
  EXPECT_EQ(server.RequestCount("/here"), 0);

  // The same origin, spelled absolutely or relatively, is still followed.
  server.ServeRedirect("/near", server.Url("/here"));
  // A relative target replaces the last part of the path, so "here" under /near-relative becomes
  // /here.
  server.ServeRedirect("/near-relative", "here");
  for (const char* path : {"/near", "/near-relative"}) {
    auto request = Fetch(server.Url(path));
    EXPECT_TRUE(request->Response().Ok()) << path << ": " << request->Response().errorText;
    EXPECT_EQ(request->Response().body, "same host") << path;
  }
}

TEST_F(HttpClientTest, BodiesOverTheCapEndWithTooLarge) {
  constexpr long long kCap = 1 << 20;
  // The two long streams differ in the last argument, going by their paths whether the length is
  // announced. The cap must hold both ways, since without a length the excess shows only while
  // data arrives.
  server.ServeStream("/long-declared", 200LL << 20, true);
  server.ServeStream("/long-chunked", 200LL << 20, false);
  server.ServeStream("/at-cap", kCap, false);
  HttpOptions options;
  options.maxBodyBytes = kCap;
  for (const char* path : {"/long-declared", "/long-chunked"}) {
    LogCapture log;
    auto request = Fetch(server.Url(path), options);
    EXPECT_EQ(request->Response().error, HttpError::TooLarge) << path;
    // The message names the limit in bytes, here 1048576.
    EXPECT_NE(request->Response().errorText.find(std::to_string(kCap)), std::string::npos)
        << request->Response().errorText;
    // What had arrived before the limit was hit is not handed out as a partial body.
    EXPECT_TRUE(request->Response().body.empty()) << path;
    ASSERT_EQ(log.Errors(), 1) << path;
    // The log line stays short however much was received.
    EXPECT_LT(log.Lines().back().text.size(), 300u);
  }
  auto exact = Fetch(server.Url("/at-cap"), options);
  EXPECT_TRUE(exact->Response().Ok()) << exact->Response().errorText;
  // The cap is inclusive: a body of exactly 1048576 bytes passes.
  EXPECT_EQ(exact->Response().body.size(), static_cast<size_t>(kCap));
}

TEST(HttpOptionsTest, DefaultsCapTextBodies) {
  // Options made without arguments carry the smaller text limit of 8 MiB; a caller that expects a
  // bundle has to ask for the 64 MiB one.
  EXPECT_EQ(HttpOptions{}.maxBodyBytes, HttpOptions::kTextBodyLimit);
  EXPECT_EQ(HttpOptions::kTextBodyLimit, 8LL << 20);
  EXPECT_EQ(HttpOptions::kBundleBodyLimit, 64LL << 20);
}

}  // namespace
}  // namespace engine
