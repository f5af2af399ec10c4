// A name server that never answers: the lookup must neither hold a frame nor
// the quit. The lookup of one made-up name is stood in for here, so the test
// contacts no name server at all; every other name goes to the system's.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netdb.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"

namespace {

constexpr const char* kSilentName = "silent-resolver.invalid";
constexpr auto kLongestStall = std::chrono::seconds(4);

std::mutex stallMutex;
std::condition_variable stallReleased;
bool released = false;

}  // namespace

// Stands in for the C library's lookup; libcurl's resolver thread calls it.
extern "C" int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints, struct addrinfo** res) {
  if (node && std::strcmp(node, kSilentName) == 0) {
    std::unique_lock<std::mutex> lock(stallMutex);
    stallReleased.wait_for(lock, kLongestStall, [] { return released; });
    return EAI_AGAIN;
  }
  using Real = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
  static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "getaddrinfo"));
  return real ? real(node, service, hints, res) : EAI_FAIL;
}

namespace engine {
namespace {

class StalledResolverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    std::lock_guard<std::mutex> lock(stallMutex);
    released = false;
  }
  void TearDown() override {
    {
      std::lock_guard<std::mutex> lock(stallMutex);
      released = true;
    }
    stallReleased.notify_all();
  }
};

TEST_F(StalledResolverTest, AnExpiredLookupNeverHoldsAPoll) {
  HttpClient client;
  auto request = client.Get(std::string("http://") + kSilentName + "/", HttpOptions{300, 300});
  auto started = std::chrono::steady_clock::now();
  std::chrono::steady_clock::duration longest{};
  while (!request->Done() && std::chrono::steady_clock::now() - started < std::chrono::seconds(10)) {
    auto before = std::chrono::steady_clock::now();
    client.Poll();
    longest = std::max(longest, std::chrono::steady_clock::now() - before);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(request->Done());
  EXPECT_EQ(request->Response().error, HttpError::Connection);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
  EXPECT_LT(longest, std::chrono::milliseconds(250));
}

TEST_F(StalledResolverTest, QuittingDuringALookupDoesNotWaitForIt) {
  auto before = std::chrono::steady_clock::now();
  {
    HttpClient client;
    auto request = client.Get(std::string("http://") + kSilentName + "/", HttpOptions{20000, 20000});
    for (int i = 0; i < 20; ++i) {
      client.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(request->Done());
    client.CancelAll();
    EXPECT_TRUE(request->Done());
  }
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(800));
}

}  // namespace
}  // namespace engine
