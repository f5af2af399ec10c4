/*
 * Checks the installation identifier, the system language, the screen size and the clock that
 * Device reports. These values sit behind static functions and outlive a test, so the fixture
 * gives every test its own data folder and puts the settings back afterwards. Identifier tests
 * look at the device_id file in that folder, language tests set the locale variables for a scope,
 * and time tests inject a clock and a time zone. Where input is refused, a LogCapture made
 * beforehand counts the errors.
 */
#include "platform/device/Device.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/log/Log.h"
#include "platform/store/Files.h"
#include "platform/store/Paths.h"

#include "support/ScopedEnv.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Isolates the tests from each other: SetUp points the data folder at an empty place, and TearDown
// undoes whatever a test may have set on Device.
class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs that go on at the same time out of each other's
    // folders.
    root = (fs::temp_directory_path() / ("device-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name()))
               .string();
    // A folder left by an earlier run with the same process id would bring an old device_id with
    // it.
    fs::remove_all(root);
    // The data folder is a level below root, so that a test can switch to a sibling and TearDown
    // still removes both.
    Paths::SetDataDir(root + "/a");
  }
  void TearDown() override {
    // An empty string or an empty function clears a setting. The screen size has no such value, so
    // its default is written back; the screen size test relies on finding it.
    Paths::SetDataDir("");
    Device::SetIdentifierOverride("");
    Device::SetLanguageOverride("");
    Device::SetScreenSize(540, 960);
    Device::SetClock({});
    fs::remove_all(root);
  }

  std::string root;
};

// The length is checked first because std::all_of is true for an empty string. Upper-case digits
// do not pass.
bool IsHexId(const std::string& id) {
  return id.size() == 32 &&
         std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

TEST_F(DeviceTest, IdentifierIsMadeOnceAndKept) {
  std::string id = Device::UniqueIdentifier();
  EXPECT_TRUE(IsHexId(id)) << id;
  EXPECT_EQ(Device::UniqueIdentifier(), id);
  std::string stored;
  ASSERT_TRUE(Files::ReadText(root + "/a/device_id", stored));
  EXPECT_EQ(stored, id);

  // Another data folder is another installation; coming back reads the kept file.
  Paths::SetDataDir(root + "/b");
  std::string other = Device::UniqueIdentifier();
  EXPECT_TRUE(IsHexId(other));
  EXPECT_NE(other, id);
  Paths::SetDataDir(root + "/a");
  // The other folder's identifier was the last one in use, so a value remembered without regard to
  // the folder would fail here.
  EXPECT_EQ(Device::UniqueIdentifier(), id);
}

TEST_F(DeviceTest, AStoredIdentifierIsRead) {
  // The line break at the end must be stripped on reading. The file is written before the first
  // request, which would otherwise make an identifier of its own.
  ASSERT_TRUE(Files::WriteText(root + "/a/device_id", "0123456789abcdef0123456789abcdef\n"));
  EXPECT_EQ(Device::UniqueIdentifier(), "0123456789abcdef0123456789abcdef");
}

TEST_F(DeviceTest, AnInvalidStoredIdentifierIsReplaced) {
  ASSERT_TRUE(Files::WriteText(root + "/a/device_id", "not an id"));
  LogCapture log;
  std::string id = Device::UniqueIdentifier();
  EXPECT_TRUE(IsHexId(id)) << id;
  EXPECT_EQ(log.Errors(), 1);
  std::string stored;
  ASSERT_TRUE(Files::ReadText(root + "/a/device_id", stored));
  // The replacement also goes to the file, so the invalid text does not come back on a later read.
  EXPECT_EQ(stored, id);
}

TEST_F(DeviceTest, OverrideReplacesTheIdentifierUntilCleared) {
  // The real identifier is made first, so that the last check can tell that the override neither
  // replaced nor erased it.
  std::string id = Device::UniqueIdentifier();
  Device::SetIdentifierOverride("fixed-test-id");
  EXPECT_EQ(Device::UniqueIdentifier(), "fixed-test-id");
  Device::SetIdentifierOverride("");
  EXPECT_EQ(Device::UniqueIdentifier(), id);
}

// Serves two tests: given is an override in one and the value of LANG in the other.
struct LanguageCase {
  const char* given;
  const char* language;
};

// Codes may join their parts with '-' or '_', and names need not match in case. Plain "zh" means
// Simplified; the regions TW and HK and the script Hant select Traditional.
TEST_F(DeviceTest, LanguageOverrideAcceptsCodesAndNames) {
  const LanguageCase cases[] = {
      {"zh", "ChineseSimplified"},
      {"zh-CN", "ChineseSimplified"},
      {"zh_CN", "ChineseSimplified"},
      {"zh-Hans", "ChineseSimplified"},
      {"zh-TW", "ChineseTraditional"},
      {"zh_TW", "ChineseTraditional"},
      {"zh-HK", "ChineseTraditional"},
      {"zh-Hant", "ChineseTraditional"},
      {"en", "English"},
      {"en-US", "English"},
      {"ja", "Japanese"},
      {"ko", "Korean"},
      {"fr", "French"},
      {"English", "English"},
      {"ChineseSimplified", "ChineseSimplified"},
      {"chinesetraditional", "ChineseTraditional"},
      {"Japanese", "Japanese"},
      {"SerboCroatian", "SerboCroatian"},
  };
  for (const auto& c : cases) {
    Device::SetLanguageOverride(c.given);
    EXPECT_EQ(Device::SystemLanguage(), c.language) << c.given;
  }
}

TEST_F(DeviceTest, AnUnknownOverrideIsLoggedAndGivesUnknown) {
  LogCapture log;
  Device::SetLanguageOverride("klingon");
  EXPECT_EQ(Device::SystemLanguage(), "Unknown");
  // One error covers both calls: reading the language must not add a second one to that of setting
  // it.
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_TRUE(log.Contains("klingon"));
}

// A locale reads language_REGION.charset@modifier. Charset and modifier must not affect the
// result, while for Chinese the region decides between the two scripts.
TEST_F(DeviceTest, LanguageFollowsTheLocale) {
  const LanguageCase cases[] = {
      {"zh_CN.UTF-8", "ChineseSimplified"},
      {"zh_SG", "ChineseSimplified"},
      {"zh_CN.GB18030", "ChineseSimplified"},
      {"zh_TW.UTF-8", "ChineseTraditional"},
      {"zh_HK.UTF-8", "ChineseTraditional"},
      {"zh_MO", "ChineseTraditional"},
      {"ja_JP.UTF-8", "Japanese"},
      {"en_GB.UTF-8", "English"},
      {"C", "English"},
      {"C.UTF-8", "English"},
      {"POSIX", "English"},
      {"de_DE@euro", "German"},
      {"pt_BR.UTF-8", "Portuguese"},
      {"nb_NO.UTF-8", "Norwegian"},
      {"sr_RS@latin", "SerboCroatian"},
      {"ru_RU.KOI8-R", "Russian"},
      {"tlh_US", "Unknown"},
  };
  // Both variables outrank LANG, so a value from the environment the tests run in would decide
  // every case below.
  ScopedEnv all("LC_ALL", nullptr);
  ScopedEnv messages("LC_MESSAGES", nullptr);
  for (const auto& c : cases) {
    ScopedEnv lang("LANG", c.given);
    EXPECT_EQ(Device::SystemLanguage(), c.language) << c.given;
  }
}

TEST_F(DeviceTest, LocaleVariablesFollowPosixPrecedence) {
  {
    ScopedEnv all("LC_ALL", "zh_TW.UTF-8");
    ScopedEnv messages("LC_MESSAGES", "ja_JP.UTF-8");
    ScopedEnv lang("LANG", "fr_FR.UTF-8");
    EXPECT_EQ(Device::SystemLanguage(), "ChineseTraditional");
  }
  {
    // A variable that is set but empty counts as unset, so the next one in the order decides.
    ScopedEnv all("LC_ALL", "");
    ScopedEnv messages("LC_MESSAGES", "ja_JP.UTF-8");
    ScopedEnv lang("LANG", "fr_FR.UTF-8");
    EXPECT_EQ(Device::SystemLanguage(), "Japanese");
  }
  {
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", nullptr);
    ScopedEnv lang("LANG", "fr_FR.UTF-8");
    EXPECT_EQ(Device::SystemLanguage(), "French");
  }
  {
    // With no variable set the result is the same as for the "C" locale.
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", nullptr);
    ScopedEnv lang("LANG", nullptr);
    EXPECT_EQ(Device::SystemLanguage(), "English");
  }
}

TEST_F(DeviceTest, OverrideWinsOverTheLocaleUntilCleared) {
  ScopedEnv all("LC_ALL", "ja_JP.UTF-8");
  Device::SetLanguageOverride("zh");
  EXPECT_EQ(Device::SystemLanguage(), "ChineseSimplified");
  Device::SetLanguageOverride("");
  EXPECT_EQ(Device::SystemLanguage(), "Japanese");
}

TEST_F(DeviceTest, ScreenSizeDefaultsToPortraitAndRejectsNonsense) {
  EXPECT_EQ(Device::ScreenWidth(), 540);
  EXPECT_EQ(Device::ScreenHeight(), 960);
  Device::SetScreenSize(1440, 2560);
  EXPECT_EQ(Device::ScreenWidth(), 1440);
  EXPECT_EQ(Device::ScreenHeight(), 2560);
  LogCapture log;
  Device::SetScreenSize(0, 100);
  // The width is valid here, yet it must not be taken over: a pair with one bad side is refused as
  // a whole, and the width stays 1440.
  Device::SetScreenSize(100, -1);
  EXPECT_EQ(Device::ScreenWidth(), 1440);
  EXPECT_EQ(Device::ScreenHeight(), 2560);
  EXPECT_EQ(log.Errors(), 2);
}

TEST_F(DeviceTest, InjectedClockDrivesNowAndLocalTime) {
  // In POSIX zone strings the offset is what must be added to local time to reach UTC, hence the
  // minus sign for a zone in the east.
  ScopedEnv tz("TZ", "CST-8");  // eight hours east of UTC, no daylight saving
  std::time_t t = 1700000000;   // 2023-11-14 22:13:20 UTC
  // Captured by reference, so that adding to t below moves the clock without setting it again.
  Device::SetClock([&t] { return t; });
  EXPECT_EQ(Device::Now(), 1700000000);
  std::tm local = Device::LocalNow();
  // tm_year counts from 1900 and tm_mon from 0, so 123 and 10 mean November 2023. Eight hours
  // after 22:13 is 06:13 on the next day.
  EXPECT_EQ(local.tm_year, 123);
  EXPECT_EQ(local.tm_mon, 10);
  EXPECT_EQ(local.tm_mday, 15);
  EXPECT_EQ(local.tm_hour, 6);
  EXPECT_EQ(local.tm_min, 13);
  t += 3600;
  EXPECT_EQ(Device::LocalNow().tm_hour, 7);
}

TEST_F(DeviceTest, AnEmptyClockRestoresTheRealOne) {
  Device::SetClock([] { return std::time_t{42}; });
  ASSERT_EQ(Device::Now(), 42);
  Device::SetClock({});
  // Any machine whose clock is set right is past this moment, while the injected 42 is far below
  // it.
  EXPECT_GT(Device::Now(), 1700000000);
}

TEST_F(DeviceTest, FormatLocalUsesTheLocalZone) {
  ScopedEnv tz("TZ", "CST-8");
  EXPECT_EQ(Device::FormatLocal(1700000000, "%Y-%m-%d %H:%M:%S"), "2023-11-15 06:13:20");
  EXPECT_EQ(Device::FormatLocal(1700000000, "%Y%m%d%H%M%S"), "20231115061320");
  EXPECT_EQ(Device::FormatLocal(1700000000, ""), "");
  // A null format is treated like an empty one.
  EXPECT_EQ(Device::FormatLocal(1700000000, nullptr), "");
  std::string longFormat;
  for (int i = 0; i < 100; ++i) longFormat += "%Y-";
  // Each "%Y-" becomes "2023-", so 300 characters of format grow to 500. A buffer sized by the
  // format would be too small.
  EXPECT_EQ(Device::FormatLocal(1700000000, longFormat.c_str()).size(), 500u);
}

}  // namespace
}  // namespace engine
