/*
 * Checks what CommandLine::Parse and CommandLine::Usage promise their callers. An accepted
 * argument list gives a result that tests true and carries the parsed fields; a refused one tests
 * false and leaves the reason in the caller's error string. Refusals and accepted edge values are
 * tables run through a loop, so a new rule mostly means a new row. The lists hold flags only,
 * without a program name, and no game is started.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLineTest, ReadsEveryFlag) {
  std::string error;
  auto cl = CommandLine::Parse({"--headless",
                                "--data-dir",
                                "/tmp/d",
                                "--seconds",
                                "20",
                                "--script",
                                "s.txt",
                                "--dump",
                                "d.json",
                                "--screenshot",
                                "s.png",
                                "--lang",
                                "en",
                                "--seed",
                                "42",
                                "--bundle-host",
                                "http://127.0.0.1:9",
                                "--clock-url",
                                "https://127.0.0.1:8",
                                "--window",
                                "720x1280",
                                "--dev-keys"},
                               error);
  // Stops the test here on a refusal, because the lines below dereference the result.
  ASSERT_TRUE(cl) << error;
  EXPECT_TRUE(cl->headless);
  EXPECT_EQ(cl->dataDir, "/tmp/d");
  EXPECT_DOUBLE_EQ(*cl->seconds, 20);
  EXPECT_EQ(cl->script, "s.txt");
  EXPECT_EQ(cl->dump, "d.json");
  EXPECT_EQ(cl->screenshot, "s.png");
  EXPECT_EQ(cl->lang, "en");
  EXPECT_EQ(*cl->seed, 42u);
  EXPECT_EQ(*cl->bundleHost, "http://127.0.0.1:9");
  EXPECT_EQ(*cl->clockUrl, "https://127.0.0.1:8");
  // The window is given as width x height, so 720x1280 is a portrait size.
  EXPECT_EQ(cl->windowWidth, 720);
  EXPECT_EQ(cl->windowHeight, 1280);
  EXPECT_TRUE(cl->devKeys);
}

TEST(CommandLineTest, DefaultsAreOfflineAndPortrait) {
  std::string error;
  auto cl = CommandLine::Parse({}, error);
  ASSERT_TRUE(cl);
  EXPECT_FALSE(cl->headless);
  // The hosts are tested for being absent, not for being empty, so a built-in default address
  // would fail here.
  EXPECT_FALSE(cl->bundleHost);
  EXPECT_FALSE(cl->clockUrl);
  EXPECT_FALSE(cl->configHost);
  EXPECT_FALSE(cl->devKeys);
  EXPECT_EQ(cl->windowWidth, 540);
  EXPECT_EQ(cl->windowHeight, 960);
}

TEST(CommandLineTest, WrongValuesAreRefusedNamingTheFlagAndWhy) {
  struct Case {
    std::vector<std::string> args;
    // A fragment that the error must contain. Where it ends after the quoted value, as in
    // "--seconds: 'abc'", the rest of the wording is free to change.
    const char* expect;
  };
  // The limit of 604800 is 7 * 24 * 3600 seconds, and 604800.5 is just past it. 1e300 is refused
  // for its size, while inf and nan are refused as not being numbers. The host rows leave nothing
  // once the scheme, user, port, brackets or query are set aside. The range rows for --days carry
  // --autoplay, since --days alone is refused for another reason.
  const Case cases[] = {
      {{"--seconds"}, "--seconds needs a value"},
      {{"--seconds", "abc"}, "--seconds: 'abc'"},
      {{"--seconds", "-1"}, "--seconds: '-1'"},
      {{"--lang", "fr"}, "--lang: 'fr' is not zh or en"},
      {{"--ads", "often"}, "--ads: 'often' is not simulated, instant, unavailable, failing or none"},
      {{"--ads"}, "--ads needs a value"},
      {{"--seed", "1.5"}, "--seed: '1.5'"},
      {{"--window", "540"}, "--window: '540'"},
      {{"--window", "10x10"}, "--window: '10x10'"},
      {{"--bundle-host", "ftp://x"}, "--bundle-host: 'ftp://x' must start with http://"},
      {{"--seconds", "1e300"}, "--seconds: '1e300' is more than 604800 (seven days of engine time)"},
      {{"--seconds", "604800.5"}, "--seconds: '604800.5' is more than 604800"},
      {{"--seconds", "inf"}, "--seconds: 'inf' is not a number"},
      {{"--seconds", "nan"}, "--seconds: 'nan' is not a number"},
      {{"--config-host", "http://"}, "--config-host: 'http://' names no host"},
      {{"--config-host", "https://"}, "--config-host: 'https://' names no host"},
      {{"--config-host", "http:///resource"}, "--config-host: 'http:///resource' names no host"},
      {{"--bundle-host", "http://:8080"}, "--bundle-host: 'http://:8080' names no host"},
      {{"--bundle-host", "http://user@"}, "--bundle-host: 'http://user@' names no host"},
      {{"--clock-url", "http://?x=1"}, "--clock-url: 'http://?x=1' names no host"},
      {{"--clock-url", "https://[]:80/"}, "--clock-url: 'https://[]:80/' names no host"},
      {{"--data-dir", ""}, "--data-dir: the folder must not be empty"},
      {{"--fly"}, "unknown flag '--fly'"},
      {{"--autoplay", "--days", "0"}, "--days: '0' is not a whole number of game days from 1 to 1000"},
      {{"--autoplay", "--days", "1001"}, "--days: '1001'"},
      {{"--autoplay", "--days", "2.5"}, "--days: '2.5'"},
      {{"--days", "3"}, "--days: only the autoplay bot counts game days"},
      {{"--no-fast-forward"}, "--no-fast-forward: only the autoplay bot holds fast-forward"},
      {{"--autoplay", "--script", "s.txt"}, "--autoplay: the bot and a --script cannot both drive the game"},
  };
  for (const auto& c : cases) {
    // Fresh for each row, so a message left by the row before cannot satisfy the search.
    std::string error;
    EXPECT_FALSE(CommandLine::Parse(c.args, error));
    EXPECT_NE(error.find(c.expect), std::string::npos) << "got: " << error;
  }
}

TEST(CommandLineTest, LongestRunAndEveryFormOfHostAreAccepted) {
  struct Case {
    std::vector<std::string> args;
  };
  // The accepted side of the limits above: 604800 seconds and 1000 days are themselves allowed,
  // and so is a run of 0 seconds. An empty --clock-url passes although an empty --data-dir does
  // not.
  const Case cases[] = {
      {{"--seconds", "604800"}},
      {{"--seconds", "0"}},
      {{"--config-host", "http://127.0.0.1:8080"}},
      {{"--config-host", "http://localhost"}},
      {{"--bundle-host", "https://127.0.0.1/"}},
      {{"--clock-url", "http://[::1]:8080/date"}},
      {{"--clock-url", ""}},  // no clock server, as by default
      {{"--autoplay", "--days", "1000"}},
      {{"--autoplay", "--no-fast-forward"}},
  };
  for (const auto& c : cases) {
    std::string error;
    // The failure message reads the first two arguments, so each row must hold at least two.
    EXPECT_TRUE(CommandLine::Parse(c.args, error)) << c.args[0] << " " << c.args[1] << ": " << error;
  }
}

TEST(CommandLineTest, UsageListsEveryFlag) {
  std::string usage = CommandLine::Usage();
  // This list is kept by hand: a new flag is checked only once its name is added here.
  for (const char* flag :
       {"--headless", "--data-dir", "--seconds", "--script", "--dump", "--screenshot", "--lang", "--seed",
        "--bundle-host", "--clock-url", "--config-host", "--window", "--check-content", "--autoplay", "--days",
        "--no-fast-forward", "--dev-keys", "--help"})
    EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

}  // namespace
