// The URL opener's recording variant: it keeps the addresses and never launches a browser.
#include "platform/device/UrlOpener.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"

namespace engine {
namespace {

TEST(UrlOpenerTest, RecordingKeepsAddressesInOrderAndRefusesAnEmptyOne) {
  UrlOpener::UseRecording(true);
  UrlOpener::ClearOpened();
  EXPECT_TRUE(UrlOpener::Open("https://a.example.test/x"));
  EXPECT_TRUE(UrlOpener::Open("http://127.0.0.1:1/y"));
  LogCapture log;
  EXPECT_FALSE(UrlOpener::Open(""));
  EXPECT_TRUE(log.Contains("no address"));
  EXPECT_EQ(UrlOpener::Opened(), (std::vector<std::string>{"https://a.example.test/x", "http://127.0.0.1:1/y"}));
  UrlOpener::ClearOpened();
  EXPECT_TRUE(UrlOpener::Opened().empty());
}

}  // namespace
}  // namespace engine
