/*
 * Checks the two limits of the log: how long one line may be and how large the file may grow. The
 * line test reads lines back through LogCapture; the file tests give the log a path in a scratch
 * directory, write, and then measure the files on disk. The log's file is shared state, so they
 * clear it before measuring, and teardown clears it again before the directory is removed.
 */
#include "platform/log/Log.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    dir = std::filesystem::temp_directory_path() / ("malltower-log-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    path = (dir / "malltower.log").string();
  }
  void TearDown() override {
    Log::SetFile("");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // Gives -1 for a missing file, so a check for a size above 0 also proves the file exists.
  static long long Size(const std::string& p) {
    std::error_code ec;
    auto n = std::filesystem::file_size(p, ec);
    return ec ? -1 : static_cast<long long>(n);
  }
  std::filesystem::path dir;
  std::string path;
};

TEST_F(LogTest, LongLinesAreCutWithTheCountOfWhatWent) {
  struct Case {
    const char* name;
    std::string text;
  };
  std::string chinese;
  for (int i = 0; i < 2000; ++i) chinese += "\xE4\xBD\xA0";  // 你, three bytes each
  const Case cases[] = {
      {"ascii", std::string(100000, 'x')},
      {"three-byte characters", chinese},
  };
  for (const Case& c : cases) {
    LogCapture capture;
    Log::Info(c.text);
    ASSERT_EQ(capture.Lines().size(), 1u) << c.name;
    const std::string& line = capture.Lines()[0].text;
    EXPECT_LE(line.size(), Log::kMaxLineBytes + 40) << c.name;
    size_t marker = line.find("\xE2\x80\xA6 (");
    ASSERT_NE(marker, std::string::npos) << c.name;
    // What is kept is a prefix that ends on a whole character, and the count adds up.
    EXPECT_EQ(c.text.compare(0, marker, line, 0, marker), 0) << c.name;
    // A UTF-8 continuation byte has the top bits 10. A cut inside E4 BD A0, say before BD, would
    // leave 0xBD & 0xC0 = 0x80 here.
    EXPECT_NE(static_cast<unsigned char>(c.text[marker]) & 0xC0, 0x80) << c.name;
    EXPECT_EQ(line.substr(marker), "\xE2\x80\xA6 (" + std::to_string(c.text.size() - marker) + " bytes cut)") << c.name;
  }
  LogCapture capture;
  std::string whole(Log::kMaxLineBytes, 'y');
  Log::Error(whole);
  EXPECT_EQ(capture.Lines().at(0).text, whole);
}

TEST_F(LogTest, TheFileIsRotatedAtItsCap) {
  Log::SetFile(path);
  std::string line(1000, 'z');
  long long written = 0;
  while (written < 3 * Log::kMaxFileBytes) {
    Log::Info(line);
    // The 5 is the "[I] " prefix and the newline, so each call counts 1005 bytes.
    written += static_cast<long long>(line.size()) + 5;
  }
  Log::SetFile("");
  EXPECT_GT(Size(path), 0);
  EXPECT_LE(Size(path), Log::kMaxFileBytes);
  // Rotation must wait until the file is nearly full.
  EXPECT_GT(Size(path + ".1"), Log::kMaxFileBytes - 4096);
  EXPECT_LE(Size(path + ".1"), Log::kMaxFileBytes);
  EXPECT_FALSE(std::filesystem::exists(path + ".2"));
}

TEST_F(LogTest, AFileOverTheCapFromAnEarlierRunIsRotatedOnOpening) {
  {
    std::ofstream old(path, std::ios::binary);
    old << std::string(static_cast<size_t>(Log::kMaxFileBytes) + 10, 'o');
  }
  Log::SetFile(path);
  Log::Info("fresh start");
  Log::SetFile("");
  EXPECT_EQ(Size(path + ".1"), Log::kMaxFileBytes + 10);
  EXPECT_EQ(Size(path), static_cast<long long>(std::string("[I] fresh start\n").size()));
}

}  // namespace
}  // namespace engine
