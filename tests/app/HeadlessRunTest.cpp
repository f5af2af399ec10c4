// A whole headless run as ./run makes it without a display: the run ends when it was told to, and
// the dump and the screenshot are on disk afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

// The length of one frame at 60 frames per second, used as the tolerance for when a run may end.
constexpr double kFrame = 1.0 / 60;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Parsing without exceptions turns broken or empty text into a discarded value, which fails the
// callers' is_object check instead of throwing.
nlohmann::json ReadDump(const fs::path& p) {
  return nlohmann::json::parse(Read(p), nullptr, false);
}

// One harness lives for the whole test, so tests that call RunToExit in a loop reuse the same data
// folder and must clear old files themselves.
class HeadlessRunTest : public ::testing::Test {
 protected:
  fs::path File(const std::string& name) const { return game.DataDir() / name; }
  void Script(const std::string& text) { std::ofstream(File("s.txt"), std::ios::binary) << text; }
  GameHarness game;
};

// Covers a zero-length run, whole seconds and fractions, all on the same data folder.
TEST_F(HeadlessRunTest, SecondsEndsTheRunAtThatTimeAndTheDumpAndScreenshotAreWritten) {
  for (double seconds : {0.0, 0.5, 2.0, 3.25}) {
    SCOPED_TRACE(seconds);
    // Without removing both files, output from the previous pass could satisfy the checks of a run
    // that wrote nothing.
    fs::remove(File("d.json"));
    fs::remove(File("s.png"));
    ASSERT_EQ(game.RunToExit({"--seconds", std::to_string(seconds), "--dump", File("d.json").string(), "--screenshot",
                              File("s.png").string()}),
              GameApp::kOk)
        << game.BootError();
    nlohmann::json dump = ReadDump(File("d.json"));
    ASSERT_TRUE(dump.is_object()) << "the dump is not JSON";
    // Not earlier than asked, and no later than the frame that reached it.
    EXPECT_GE(dump["time"].get<double>() + 1e-6, seconds);
    // The run can stop only on a frame boundary, so it may overshoot by up to one frame; the 1e-6
    // absorbs rounding in the summed time.
    EXPECT_LE(dump["time"].get<double>(), seconds + kFrame + 1e-6);
    // The frame count is the time in frames, rounded up, and at least 1: 0 s gives 1, 0.5 s gives
    // 30, 3.25 s gives 195. Subtracting 1e-6 keeps a product a hair above a whole number from
    // being rounded up to an extra frame.
    EXPECT_EQ(dump["frame"].get<long long>(), static_cast<long long>(std::max(1.0, std::ceil(seconds * 60 - 1e-6))));
    std::string png = Read(File("s.png"));
    ASSERT_GE(png.size(), 8u);
    // A PNG file starts with these eight bytes, so this shows that an image was written, not what
    // it shows.
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  }
}

// Checks the JSON type of each field as well as its presence, so a number turned into a string
// fails too.
TEST_F(HeadlessRunTest, TheDumpHoldsEveryDocumentedField) {
  ASSERT_EQ(game.RunToExit({"--seconds", "3", "--dump", File("d.json").string()}), GameApp::kOk);
  nlohmann::json dump = ReadDump(File("d.json"));
  ASSERT_TRUE(dump.is_object());
  const std::pair<const char*, nlohmann::json::value_t> fields[] = {
      {"frame", nlohmann::json::value_t::number_integer},
      {"time", nlohmann::json::value_t::number_float},
      {"prefs", nlohmann::json::value_t::object},
      {"panels", nlohmann::json::value_t::array},
      {"tips", nlohmann::json::value_t::array},
      {"gold", nlohmann::json::value_t::number_integer},
      {"clickable", nlohmann::json::value_t::array},
      {"events", nlohmann::json::value_t::array},
      {"errors", nlohmann::json::value_t::number_integer},
      {"config", nlohmann::json::value_t::object},
      {"language", nlohmann::json::value_t::string},
      {"texts", nlohmann::json::value_t::number_integer},
      {"audio", nlohmann::json::value_t::object},
      {"camera", nlohmann::json::value_t::object},
  };
  for (const auto& [name, type] : fields) {
    // This has to stop the test, because indexing a missing key on a non-const object would insert
    // a null and carry on.
    ASSERT_TRUE(dump.contains(name)) << name;
    // Unsigned and signed integers are both whole numbers.
    auto got = dump[name].type();
    // The parser stores a whole number without a minus sign as unsigned, so gold or frame would
    // otherwise never match number_integer.
    if (got == nlohmann::json::value_t::number_unsigned) got = nlohmann::json::value_t::number_integer;
    EXPECT_EQ(got, type) << name << ": " << dump[name].dump();
  }
  EXPECT_EQ(dump["errors"].get<int>(), 0);
  EXPECT_EQ(dump["config"]["shopDefaults"], "shipped");
  for (const char* key : {"offset", "size", "zoom", "min", "max"}) EXPECT_TRUE(dump["camera"].contains(key)) << key;
  // The zoom has to lie within the camera's own limits, both ends included.
  EXPECT_LE(dump["camera"]["min"].get<float>(), dump["camera"]["zoom"].get<float>());
  EXPECT_LE(dump["camera"]["zoom"].get<float>(), dump["camera"]["max"].get<float>());
}

// No command follows the last wait, so the run must not end when that wait begins. The waits add
// up to 0.25 + 1.5 = 1.75 s, with one frame of tolerance for each.
TEST_F(HeadlessRunTest, AScriptEndingInAWaitRunsToTheEndOfThatWait) {
  Script("wait 0.25\nwait 1.5\n");
  ASSERT_EQ(game.RunToExit({"--script", File("s.txt").string(), "--dump", File("d.json").string()}), GameApp::kOk);
  nlohmann::json dump = ReadDump(File("d.json"));
  ASSERT_TRUE(dump.is_object());
  EXPECT_GE(dump["time"].get<double>() + 1e-6, 1.75);
  EXPECT_LE(dump["time"].get<double>(), 1.75 + 2 * kFrame + 1e-6);
}

// Two cases are refused by the parser, one fails while playing and one has no file to read; all
// four must give the same exit code.
TEST_F(HeadlessRunTest, EveryScriptFailureExitsWithTheScriptCode) {
  struct Case {
    const char* text;  // nullptr: the script file is missing
    const char* why;
  };
  const Case cases[] = {
      {"wait 1\nhop Canvas\n", "a wrong line"},
      {"wait 1e300\n", "a wait beyond seven days"},
      {"wait 0.1\ntap Canvas/NoSuchNode\n", "a failing line"},
      {nullptr, "a script that cannot be read"},
  };
  for (const auto& c : cases) {
    // Removes the script of the case before, so that the nullptr case really finds no file.
    fs::remove(File("s.txt"));
    if (c.text) Script(c.text);
    EXPECT_EQ(game.RunToExit({"--script", File("s.txt").string()}), GameApp::kScriptFailed) << c.why;
  }
}

}  // namespace
