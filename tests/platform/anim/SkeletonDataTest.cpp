// Reading skeleton files: the format's fields and defaults, the shipped layout files,
// and hostile input (deep nesting, huge numbers, bad bone trees, truncation, huge files).
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/anim/SkeletonData.h"
#include "platform/anim/TestSkeletons.h"
#include "platform/core/Resources.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

// Parses under a fixed file name and copies the reason out only when the caller asked for it. It
// uses the overload of Parse that hands the reason back; LogsOneLineNamingTheFile covers the
// overload that logs it instead.
std::shared_ptr<const SkeletonData> Read(const std::string& text, std::string* error = nullptr) {
  std::string e;
  auto d = SkeletonData::Parse(text, "test.json", e);
  if (error) *error = e;
  return d;
}

TEST(SkeletonData, ReadsBonesSlotsSkinsAndAnimations) {
  auto d = Read(test::kTestSkeleton);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->imagesPath, "images/");
  ASSERT_EQ(d->bones.size(), 3u);
  // Parents are stored as indexes into the bone list: root has none and gets -1, while arm names
  // hip, the second bone, and gets 1.
  EXPECT_EQ(d->bones[0].parent, -1);
  EXPECT_EQ(d->bones[2].parent, 1);
  EXPECT_FLOAT_EQ(d->bones[2].rotation, 90);
  EXPECT_FLOAT_EQ(d->bones[1].scaleX, 1);  // absent: 1
  ASSERT_EQ(d->slots.size(), 2u);
  EXPECT_EQ(d->slots[0].name, "body");  // file order is draw order
  // The slot's colour in the file is ffffff80. Its last two hex digits are the alpha, 0x80 = 128,
  // so a is 128 / 255, about 0.502.
  EXPECT_FLOAT_EQ(d->slots[1].color.a, 128.0f / 255);
  ASSERT_TRUE(d->DefaultSkin());
  EXPECT_EQ(d->skins[0].name, "default");
  // Find takes the slot's index, not its name. Slot 1 is arm because the slots keep their file
  // order.
  const AttachmentData* arm = d->DefaultSkin()->Find(1, "arm");
  ASSERT_TRUE(arm);
  // The attachment is called arm but has an image field of its own, and that field wins over the
  // name.
  EXPECT_EQ(arm->image, "blue");
  EXPECT_FLOAT_EQ(arm->x, 1);
  EXPECT_FLOAT_EQ(arm->height, 0.5f);
  const AnimationData* ticks = d->FindAnimation("ticks");
  ASSERT_TRUE(ticks);
  // The duration is the time of the last key: the rotate keys stand at 0 and 0.5, and the later
  // event is only at 0.25.
  EXPECT_FLOAT_EQ(ticks->duration, 0.5f);
  ASSERT_EQ(ticks->events.size(), 2u);
  // The file lists mid (0.25) before start (0), so this fails if events are kept in file order.
  EXPECT_EQ(ticks->events[0].name, "start");  // sorted by time
  EXPECT_EQ(ticks->events[1].intValue, 3);
  EXPECT_EQ(ticks->events[1].stringValue, "s");
  EXPECT_EQ(d->FindAnimation("step")->bones[0].translate[0].curve, KeyCurve::Stepped);
  EXPECT_FLOAT_EQ(d->FindAnimation("spin")->duration, 1);
  EXPECT_EQ(d->FindAnimation("nope"), nullptr);
}

// The attachment here has no image field, so its name stands in for one, and x and width are
// quoted numbers which must come out as 1.5 and 12.
TEST(SkeletonData, ImageDefaultsToTheAttachmentNameAndNumbersMayBeText) {
  auto d =
      Read(R"({"bones": [{"name": "root", "x": "1.5"}], "slots": [{"name": "s", "bone": "root", "attachment": "pic"}],
                  "skins": {"default": {"s": {"pic": {"width": "12", "height": 3, "canClick": "true"}}}}})");
  ASSERT_TRUE(d);
  EXPECT_FLOAT_EQ(d->bones[0].x, 1.5f);
  EXPECT_EQ(d->DefaultSkin()->Find(0, "pic")->image, "pic");
  EXPECT_FLOAT_EQ(d->DefaultSkin()->Find(0, "pic")->width, 12);
}

TEST(SkeletonData, ShippedMarketLayoutsReadAsSkeletons) {
  std::string dir = std::string(MT_SOURCE_DIR) + "/Resources/Config/FurniturePostion";
  int read = 0;
  for (auto& entry : std::filesystem::directory_iterator(dir)) {
    // An entry without this file leaves the stream unopened and is passed over. It is not counted
    // in read either.
    std::ifstream in(entry.path() / "PostionConfig.json");
    if (!in) continue;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto d = Read(text, &error);
    // A failed expectation does not end the test, so one run reports every layout that cannot be
    // read, each with its reason.
    EXPECT_TRUE(d) << entry.path() << ": " << error;
    if (d) {
      EXPECT_FALSE(d->slots.empty()) << entry.path();
    }
    ++read;
  }
  // Without a minimum count the loop would pass when it found nothing to read. At least six
  // layouts must have been opened.
  EXPECT_GT(read, 5);
}

// Every shipped skeleton reads, and every person has the animations the clerks' list names.
TEST(SkeletonData, ShippedSkeletonsReadWithTheirAnimations) {
  const std::filesystem::path dir = std::filesystem::path(MT_SOURCE_DIR) / "Resources" / "Skeletons";
  // A missing folder skips the test, but a folder that exists and holds no .json file fails it at
  // the last line.
  if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "no skeletons shipped yet";
  int read = 0;
  for (auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto d = Read(text, &error);
    // Unlike the layout test, this one ends at the first file that cannot be read, since d is used
    // right below.
    ASSERT_TRUE(d) << entry.path() << ": " << error;
    ++read;
    // Files directly inside a Vehicle folder must still parse and still count, but are not asked
    // for the walking and working animations.
    if (entry.path().parent_path().filename() == "Vehicle") continue;
    for (const char* anim : {"walk", "idle", "walk_back", "work"})
      EXPECT_TRUE(d->FindAnimation(anim)) << entry.path() << " has no " << anim;
  }
  EXPECT_GT(read, 0);
}

// One refused input. The text is a std::string because some cases are built at run time, and name
// labels the case in a failure message.
struct Hostile {
  const char* name;
  std::string text;
  const char* expect;  // part of the error
};

// Builds n opening brackets and n closing ones, so Deep(2) gives {"bones": [[]]}. The brackets
// balance, which leaves the depth as the reason to refuse it rather than broken syntax.
std::string Deep(int n) {
  return "{\"bones\": " + std::string(static_cast<size_t>(n), '[') + std::string(static_cast<size_t>(n), ']') + "}";
}

// Gives n + 1 bones: BigList(2) holds root, b0 and b1. The names differ and each parent is the
// root before it, so the length of the list is the only thing wrong with it.
std::string BigList(int n) {
  std::string s = R"({"bones": [{"name": "root"})";
  for (int i = 0; i < n; ++i) s += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "root"})";
  return s + "]}";
}

TEST(SkeletonData, RefusesHostileFilesWithOneReason) {
  // A valid bone list without the outer braces. Cases about slots, skins and animations add their
  // own part to it, so that the bones cannot be the reason for the refusal.
  const std::string root = R"("bones": [{"name": "root"}])";
  // Each text is meant to break one rule, and the expected words tell close neighbours apart.
  // 1e300 fits a double and is refused by the range check, while 1e400 does not fit and already
  // fails as JSON. Numbers written as text meet the same range check, which must also catch nan
  // and inf.
  const Hostile cases[] = {
      {"deep nesting", Deep(100000), "nested deeper"},
      {"truncated", std::string(test::kTestSkeleton).substr(0, 300), "not valid JSON"},
      {"not an object", "[1, 2]", "not a skeleton object"},
      {"no bones", R"({"bones": []})", "no bones"},
      {"huge number", R"({"bones": [{"name": "root", "x": 1e300}]})", "out of range"},
      {"too big for a double", R"({"bones": [{"name": "root", "x": 1e400}]})", "not valid JSON"},
      {"huge number as text", R"({"bones": [{"name": "root", "y": "1e30"}]})", "out of range"},
      {"NaN as text", R"({"bones": [{"name": "root", "y": "nan"}]})", "out of range"},
      {"inf as text", R"({"bones": [{"name": "root", "rotation": "inf"}]})", "out of range"},
      {"not a number", R"({"bones": [{"name": "root", "x": [1]}]})", "not a number"},
      {"missing parent", R"({"bones": [{"name": "root"}, {"name": "a", "parent": "ghost"}]})", "not an earlier bone"},
      {"later parent",
       R"({"bones": [{"name": "root"}, {"name": "a", "parent": "b"}, {"name": "b", "parent": "root"}]})",
       "not an earlier bone"},
      {"own parent", R"({"bones": [{"name": "root"}, {"name": "a", "parent": "a"}]})", "not an earlier bone"},
      {"second root", R"({"bones": [{"name": "root"}, {"name": "a"}]})", "only the first bone"},
      {"bone twice", R"({"bones": [{"name": "root"}, {"name": "root", "parent": "root"}]})", "listed twice"},
      {"nameless bone", R"({"bones": [{"x": 1}]})", "has no name"},
      {"slot on no bone", "{" + root + R"(, "slots": [{"name": "s", "bone": "leg"}]})", "does not exist"},
      {"skin of no slot", "{" + root + R"(, "skins": {"default": {"s": {}}}})", "is not a slot"},
      {"timeline of no bone", "{" + root + R"(, "animations": {"a": {"bones": {"leg": {}}}}})", "is not a bone"},
      {"negative time",
       "{" + root + R"(, "animations": {"a": {"bones": {"root": {"rotate": [{"time": -1, "angle": 0}]}}}}})",
       "negative"},
      {"wrong type", "{" + root + R"(, "slots": {"name": "s"}})", "not a list"},
      {"bad colour", "{" + root + R"(, "slots": [{"name": "s", "bone": "root", "color": "zz"}]})", "colour"},
      {"too many bones", BigList(SkeletonData::kMaxCount + 1), "too long"},
      {"string too long for a name", R"({"bones": [{"name": 5}]})", "not text"},
  };
  for (const Hostile& c : cases) {
    std::string error;
    EXPECT_FALSE(Read(c.text, &error)) << c.name;
    // Only a part of the message is compared, so the rest of its wording may change. Checking the
    // reason matters because a file refused for another cause would otherwise pass.
    EXPECT_NE(error.find(c.expect), std::string::npos) << c.name << ": " << error;
  }
}

TEST(SkeletonData, LogsOneLineNamingTheFile) {
  LogCapture capture;
  // This overload takes no error string and reports through the log, so the capture has to exist
  // before the call.
  EXPECT_FALSE(SkeletonData::Parse(R"({"bones": [{"name": "root", "x": "nan"}]})", "Skeletons/Bad.json"));
  // Exactly one error: the bad number must not be reported a second time on the way out.
  ASSERT_EQ(capture.Errors(), 1);
  EXPECT_TRUE(capture.Contains("Skeletons/Bad.json"));
  EXPECT_TRUE(capture.Contains("bone \"root\""));
}

// Gives each test a resource root of its own. Both the root and the cache of shared skeletons
// outlive a test, so they are set up before it and put back after it.
class SkeletonFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    oldRoot = Resources::Root();
    // The process id keeps test processes that run at the same time out of each other's folders.
    // Tests within one process reuse the name, which works because TearDown deletes the folder.
    dir = std::filesystem::temp_directory_path() / ("skeleton_files_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Skeletons");
    Resources::SetRoot(dir.string());
    // Results are cached by resource path, so an entry left by an earlier test could answer for a
    // file of the same name under this root.
    SkeletonData::ClearCache();
  }
  void TearDown() override {
    SkeletonData::ClearCache();
    Resources::SetRoot(oldRoot);
    std::error_code ec;
    // With an error code the removal does not throw, so a folder that cannot be deleted does not
    // fail the test.
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
  std::string oldRoot;
};

TEST_F(SkeletonFiles, SharedReadsOnceAndCachesFailuresToo) {
  // The stream is a temporary and closes at the end of this statement, so the text is on disk
  // before Shared reads it.
  std::ofstream(dir / "Skeletons/Box.json") << test::kTestSkeleton;
  auto a = SkeletonData::Shared("Skeletons/Box");
  ASSERT_TRUE(a);
  // Compares pointers, not contents: the second call must return the very same object.
  EXPECT_EQ(a, SkeletonData::Shared("Skeletons/Box"));
  LogCapture capture;
  EXPECT_FALSE(SkeletonData::Shared("Skeletons/Missing"));
  EXPECT_FALSE(SkeletonData::Shared("Skeletons/Missing"));
  // Two failed calls and one logged error show that the second was answered from the cache. The
  // path outside the root is tried after this count so that it cannot change it.
  EXPECT_EQ(capture.Errors(), 1);
  EXPECT_FALSE(SkeletonData::Shared("../outside"));
}

// The size limit is checked on both ways in: by path through Shared, and on text already in memory
// through Parse.
TEST_F(SkeletonFiles, AFiftyMegabyteFileIsRefusedBySizeUnread) {
  {
    std::ofstream out(dir / "Skeletons/Huge.json");
    // The inner block closes the stream before the file is resized; text still in its buffer would
    // otherwise be written afterwards.
    out << "{\"bones\": [{\"name\": \"root\"}], \"pad\": \"";
  }
  // A sparse file: its size says 50 MB, so reading it whole would be the fault.
  std::filesystem::resize_file(dir / "Skeletons/Huge.json", 50u << 20);
  LogCapture capture;
  EXPECT_FALSE(SkeletonData::Shared("Skeletons/Huge"));
  EXPECT_EQ(capture.Errors(), 1);
  // The text is also broken JSON, so the message must name the size to show which check refused
  // it.
  EXPECT_TRUE(capture.Contains("larger than"));
  std::string error;
  // One byte over the limit, the smallest text that must be refused for its size.
  EXPECT_FALSE(SkeletonData::Parse(std::string(SkeletonData::kMaxBytes + 1, ' '), "x", error));
  EXPECT_NE(error.find("larger than"), std::string::npos);
}

}  // namespace
}  // namespace engine
