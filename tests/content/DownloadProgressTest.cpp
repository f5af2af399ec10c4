/*
 * Drives a DownloadProgress component that downloads a bundle while showing its progress on a fill
 * image and in the log. The fixture puts both components on one node and wires them together; a
 * test then starts the download and steps frames, in which the bar reads its loader's progress.
 * Assertions look at the fill amount, the captured log lines and the returned bundle. A log
 * capture has to be open before the frames whose lines it should hold.
 */
#include "content/DownloadProgress.h"

#include <set>
#include <string>

#include "content/ContentFixture.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Template.h"
#include "platform/resources/AssetBundle.h"
#include "platform/ui/Image.h"

namespace contenttest {
namespace {

class DownloadProgressTest : public DownloadTest {
 protected:
  // The base set-up must run first: it resets the world, which would otherwise take the bar's node
  // with it. The fill starts at 0, so a later amount can only come from the download.
  void SetUp() override {
    DownloadTest::SetUp();
    engine::Node* bar = engine::Node::Create("ProgressTemplate");
    fill = bar->AddComponent<engine::Image>();
    fill->fillAmount = 0;
    progress = bar->AddComponent<DownloadProgress>();
    progress->progressFill = fill->Self<engine::Image>();
    auto bytes = engine::AssetBundle::Build({{"splash.txt", std::vector<unsigned char>(4000, 'x')}});
    bundleBody.assign(bytes.begin(), bytes.end());
  }
  engine::Image* fill = nullptr;
  DownloadProgress* progress = nullptr;
  std::string bundleBody;
};

TEST_F(DownloadProgressTest, PercentagesKeepAtMostTwoDecimalsOfTheTruncatedValue) {
  struct Case {
    float progress;
    const char* text;
  };
  // Digits past the second decimal are cut, not rounded: 0.99999 is 99.999 percent and reads
  // "99.99", so an unfinished download does not show 100. Trailing zeros go too, giving "50" and
  // "12.5".
  for (const Case& c : {Case{1.0f, "100"}, Case{0.12345f, "12.34"}, Case{0, "0"}, Case{0.5f, "50"},
                        Case{0.125f, "12.5"}, Case{0.0001f, "0.01"}, Case{0.99999f, "99.99"}, Case{0.07f, "7"}})
    EXPECT_EQ(DownloadProgress::FormatPercent(c.progress), c.text) << c.progress;
}

TEST_F(DownloadProgressTest, NothingIsLoggedBeforeADownloadStarts) {
  engine::LogCapture log;
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_FALSE(log.Contains("Downloading"));
}

TEST_F(DownloadProgressTest, ASlowBundleLogsItsProgressUpToOneHundredAndFillsTheBar) {
  server.ServeSlow("/resource/quillan/test/Android/g1-00-001aaaa", bundleBody, 15);
  engine::LogCapture log;
  // The path's last part becomes the bundle's name, which the completion line repeats.
  auto out = Finish(progress->StartAsyncResources(server.Url("/resource/quillan/test/Android/g1-00-001aaaa")));
  ASSERT_TRUE(out->value && out->value->has_value());
  EXPECT_EQ((*out->value)->name, "g1-00-001aaaa");
  EXPECT_TRUE(log.Contains("download   --------- "));
  EXPECT_TRUE(log.Contains("Downloading......100%"));
  EXPECT_TRUE(log.Contains("Download completed.g1-00-001aaaa"));
  EXPECT_EQ(fill->fillAmount, 1.0f);
  // Done: the loader no longer reports progress, so the bar stops logging.
  engine::LogCapture after;
  Frame();
  EXPECT_FALSE(after.Contains("Downloading"));
}

TEST_F(DownloadProgressTest, TheBarFollowsTheProgressWhileTheBodyArrives) {
  server.ServeSlow("/bundle", bundleBody, 40);
  auto out = Start(progress->StartAsyncResources(server.Url("/bundle")));
  float seenBetween = -1;
  // The condition is tested before each frame. Frame polls before it steps, so the fill read here
  // was already set from the progress read beside it. Starting at -1 makes the test fail if no
  // partial progress was ever sampled.
  ASSERT_TRUE(StepUntil([&] {
    float p = progress->loader->DownloadProgress();
    if (p > 0 && p < 1) seenBetween = fill->fillAmount;
    return out->done;
  }));
  EXPECT_GT(seenBetween, 0.0f);
  EXPECT_LT(seenBetween, 1.0f);
}

TEST_F(DownloadProgressTest, AFailedDownloadGivesNothingAndLeavesTheBarUnfilled) {
  server.Serve("/bundle", "", 404);
  engine::LogCapture log;
  auto out = Finish(progress->StartAsyncResources(server.Url("/bundle")));
  ASSERT_TRUE(out->value);
  // Two optionals are nested: the outer one is set because the routine ended, the inner one is
  // empty because there is no bundle.
  EXPECT_FALSE(out->value->has_value());
  EXPECT_LT(fill->fillAmount, 1.0f);
  Frame();
  EXPECT_TRUE(log.Contains("Downloading......0%"));  // the failed request stays on the bar
  // ... and stays quiet: the same percent is not logged again, frame after frame.
  engine::LogCapture later;
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_FALSE(later.Contains("Downloading"));
}

TEST_F(DownloadProgressTest, ASlowServerLogsEachWholePercentOnceNotEachFrame) {
  server.ServeSlow("/bundle", bundleBody, 30);
  engine::LogCapture log;
  auto out = Start(progress->StartAsyncResources(server.Url("/bundle")));
  int frames = 0;
  ASSERT_TRUE(StepUntil([&] {
    // The condition is evaluated once per stepped frame, so this counts frames to set against the
    // number of log lines.
    ++frames;
    return out->done;
  }));
  int lines = 0;
  std::set<std::string> seen;
  for (const auto& line : log.Lines()) {
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test.
    if (line.text.rfind("Downloading......", 0) != 0) continue;
    ++lines;
    EXPECT_TRUE(seen.insert(line.text).second) << "logged twice: " << line.text;
  }
  EXPECT_GT(frames, 50);  // eight parts 30 ms apart
  EXPECT_GE(lines, 2);
  // Whole percents run from 0 to 100, so one line for each gives at most 101.
  EXPECT_LE(lines, 101);
}

TEST_F(DownloadProgressTest, ADisabledBarUnsubscribesItsHandler) {
  server.ServeSlow("/bundle", bundleBody, 10);
  auto out = Start(progress->StartAsyncResources(server.Url("/bundle")));
  ASSERT_EQ(progress->loader->ResourceLoadingCompletedCount(), 1);
  // Disabling removes the bar's own handler only. The routine awaiting the download runs on the
  // test's owner, so the bundle still arrives and just the completion line is missing.
  progress->SetEnabled(false);
  EXPECT_EQ(progress->loader->ResourceLoadingCompletedCount(), 0);
  engine::LogCapture log;
  ASSERT_TRUE(StepUntil([&] { return out->done; }));
  EXPECT_TRUE(out->value->has_value());
  EXPECT_FALSE(log.Contains("Download completed."));
}

TEST_F(DownloadProgressTest, TheTemplateNamesTheFillImageByPath) {
  // The template text refers to components by these names, so they are registered before it is
  // read.
  engine::ComponentRegistry::Register<DownloadProgress>("DownloadProgress");
  engine::ComponentRegistry::Register<engine::Image>("Image");
  std::string error;
  auto good = engine::Template::FromText(
      R"({"name":"Bar","components":[{"type":"DownloadProgress","progressFill":"Fill"}],
          "children":[{"name":"Fill","components":[{"type":"Image"}]}]})",
      "Prefabs/Bar", &error);
  ASSERT_NE(good, nullptr) << error;
  engine::Node* node = good->Instantiate(nullptr, &error);
  ASSERT_NE(node, nullptr) << error;
  auto* bar = node->GetComponent<DownloadProgress>();
  ASSERT_NE(bar->progressFill.Get(), nullptr);
  EXPECT_EQ(bar->progressFill->GetNode()->name, "Fill");

  // This child has no Image for the path to resolve to. Either reading or instantiating may report
  // that, so both write to the same error string, which must name the field.
  auto bad = engine::Template::FromText(
      R"({"name":"Bar","components":[{"type":"DownloadProgress","progressFill":"Fill"}],
          "children":[{"name":"Fill"}]})",
      "Prefabs/BadBar", &error);
  engine::Node* none = bad ? bad->Instantiate(nullptr, &error) : nullptr;
  EXPECT_EQ(none, nullptr);
  EXPECT_NE(error.find("progressFill"), std::string::npos) << error;
}

}  // namespace
}  // namespace contenttest
