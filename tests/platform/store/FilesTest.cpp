/*
 * Exercises the file helpers against a real folder and reads the results back from disk. The
 * fixture makes an empty folder for the running test and removes it afterwards; the paths the
 * tests build under it go through In(). A typical test writes with one helper, reads with another
 * and compares bytes, so writing and reading vouch for each other. Tests of refusals also look at
 * what was there before, because a failed call has to leave it unchanged. The path joining test
 * touches no disk and needs no fixture.
 */
#include "platform/store/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/log/Log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep test processes running side by side out of
    // each other's folders.
    dir = (fs::temp_directory_path() / ("files-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name()))
              .string();
    // A folder left by an earlier run that had the same process id would otherwise show up in
    // Listing().
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string In(const std::string& name) const { return dir + "/" + name; }

  // Every entry under the folder, as paths relative to it.
  std::vector<std::string> Listing() const {
    // Directory iteration has no defined order, so the paths are sorted before a test compares
    // them with a fixed list.
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) out.push_back(fs::relative(e.path(), dir).string());
    std::sort(out.begin(), out.end());
    return out;
  }

  std::string dir;
};

TEST_F(FilesTest, WriteTextCreatesFoldersAndKeepsEveryByte) {
  // The length is given because the text holds a NUL: built from the bare literal, the string
  // would end after 13 of its 22 bytes.
  const std::string data("line1\r\nline2\n\0tail \xe4\xb8\xad", 22);
  ASSERT_TRUE(Files::WriteText(In("a/b/c.json"), data));
  std::string back;
  ASSERT_TRUE(Files::ReadText(In("a/b/c.json"), back));
  EXPECT_EQ(back, data);
}

TEST_F(FilesTest, WriteTextReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  ASSERT_TRUE(Files::WriteText(In("f.txt"), std::string(5000, 'x')));
  // Five bytes over 5000: a write in place that did not cut the file would leave 4995 old bytes
  // behind the new ones.
  ASSERT_TRUE(Files::WriteText(In("f.txt"), "short"));
  std::string back;
  ASSERT_TRUE(Files::ReadText(In("f.txt"), back));
  EXPECT_EQ(back, "short");
  EXPECT_EQ(Listing(), std::vector<std::string>{"f.txt"});
}

TEST_F(FilesTest, EmptyContentIsAFileOfNoBytes) {
  ASSERT_TRUE(Files::WriteText(In("empty"), ""));
  // Starts non-empty, so a read that succeeds without touching its output is caught.
  std::string back = "old";
  EXPECT_TRUE(Files::ReadText(In("empty"), back));
  EXPECT_EQ(back, "");
}

TEST_F(FilesTest, AFailedWriteLeavesTheTargetAndNoLitter) {
  ASSERT_TRUE(Files::EnsureDir(In("target")));
  // The folder gets a child so that the listing below can show its content survived the failed
  // write too.
  ASSERT_TRUE(Files::WriteText(In("target/keep"), "kept"));
  LogCapture log;
  EXPECT_FALSE(Files::WriteText(In("target"), "data"));
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_TRUE(fs::is_directory(In("target")));
  EXPECT_EQ(Listing(), (std::vector<std::string>{"target", "target/keep"}));
}

TEST_F(FilesTest, WriteUnderAFileFails) {
  ASSERT_TRUE(Files::WriteText(In("plain"), "x"));
  EXPECT_FALSE(Files::WriteText(In("plain/child.txt"), "data"));
  std::string back;
  ASSERT_TRUE(Files::ReadText(In("plain"), back));
  EXPECT_EQ(back, "x");
}

// The rename that makes a write atomic would replace whatever is at the path: only a regular file is.
TEST_F(FilesTest, OnlyARegularFileIsReplaced) {
  ASSERT_TRUE(Files::WriteText(In("victim"), "keep"));
  fs::create_symlink(In("victim"), In("link"));
  // A link is judged as itself and not by its target: "link" leads to a regular file and is
  // refused just like this one.
  fs::create_symlink("/dev/null", In("device-link"));
  ASSERT_EQ(::mkfifo(In("pipe").c_str(), 0644), 0);
  fs::create_directory(In("folder"));
  for (const char* name : {"link", "device-link", "pipe", "folder"}) {
    SCOPED_TRACE(name);
    LogCapture log;
    std::string why;
    EXPECT_FALSE(Files::Replaceable(In(name), why));
    EXPECT_NE(why.find("only a regular file is replaced"), std::string::npos) << why;
    // Cleared so that the text found next must come from WriteText and not from the Replaceable
    // call before it.
    why.clear();
    EXPECT_FALSE(Files::WriteText(In(name), "new", &why));
    EXPECT_NE(why.find("only a regular file is replaced"), std::string::npos) << why;
    EXPECT_TRUE(log.Contains(In(name)));
  }
  EXPECT_TRUE(fs::is_symlink(In("link")) && fs::is_symlink(In("device-link")) && fs::is_fifo(In("pipe")));
  std::string kept;
  EXPECT_TRUE(Files::ReadText(In("victim"), kept));
  EXPECT_EQ(kept, "keep");
  std::string why;
  EXPECT_TRUE(Files::Replaceable(In("victim"), why));
  // A path with nothing at it counts as replaceable, otherwise no new file could be written.
  EXPECT_TRUE(Files::Replaceable(In("not-yet"), why));
}

TEST_F(FilesTest, BytesRoundTripEveryValue) {
  std::vector<unsigned char> data;
  for (int i = 0; i < 256; ++i) data.push_back(static_cast<unsigned char>(i));
  ASSERT_TRUE(Files::WriteBytes(In("bin/all.bin"), data));
  // The old content must be replaced, not appended to: 256 bytes are expected back, not 259.
  std::vector<unsigned char> back{1, 2, 3};
  ASSERT_TRUE(Files::ReadBytes(In("bin/all.bin"), back));
  EXPECT_EQ(back, data);
}

TEST_F(FilesTest, ReadingAMissingFileFailsAndClearsTheOutput) {
  std::string text = "stale";
  std::vector<unsigned char> bytes{1};
  EXPECT_FALSE(Files::ReadText(In("nope"), text));
  EXPECT_FALSE(Files::ReadBytes(In("nope"), bytes));
  EXPECT_FALSE(Files::ReadText(dir, text));  // a folder is not a file
  EXPECT_TRUE(text.empty());
  EXPECT_TRUE(bytes.empty());
}

TEST_F(FilesTest, ExistsAndDelete) {
  ASSERT_TRUE(Files::WriteText(In("f"), "x"));
  EXPECT_TRUE(Files::Exists(In("f")));
  EXPECT_TRUE(Files::Delete(In("f")));
  EXPECT_FALSE(Files::Exists(In("f")));
  EXPECT_TRUE(Files::Delete(In("f")));  // nothing left to delete is no failure
  ASSERT_TRUE(Files::WriteText(In("full/x"), "x"));
  LogCapture log;
  EXPECT_FALSE(Files::Delete(In("full")));  // a folder with content stays
  EXPECT_TRUE(Files::Exists(In("full/x")));
}

TEST_F(FilesTest, EnsureDirMakesNestedFoldersAndRefusesAFile) {
  EXPECT_TRUE(Files::EnsureDir(In("x/y/z")));
  EXPECT_TRUE(fs::is_directory(In("x/y/z")));
  // Asking again for a folder that exists is a success, so callers need not check first.
  EXPECT_TRUE(Files::EnsureDir(In("x/y/z")));
  ASSERT_TRUE(Files::WriteText(In("file"), "x"));
  EXPECT_FALSE(Files::EnsureDir(In("file")));
}

TEST_F(FilesTest, CopyReplacesTheTargetAndCreatesItsFolder) {
  ASSERT_TRUE(Files::WriteText(In("src"), "new content"));
  // Longer than the 11 bytes copied over it, so a leftover tail would show in the comparison.
  ASSERT_TRUE(Files::WriteText(In("out/dst"), "old content that is longer"));
  EXPECT_TRUE(Files::Copy(In("src"), In("out/dst")));
  EXPECT_TRUE(Files::Copy(In("src"), In("made/here/dst")));
  std::string a, b;
  ASSERT_TRUE(Files::ReadText(In("out/dst"), a));
  ASSERT_TRUE(Files::ReadText(In("made/here/dst"), b));
  EXPECT_EQ(a, "new content");
  EXPECT_EQ(b, "new content");
  EXPECT_FALSE(Files::Copy(In("missing"), In("out/other")));
  EXPECT_FALSE(Files::Exists(In("out/other")));
}

TEST_F(FilesTest, RenameNeverReplacesAnExistingFile) {
  ASSERT_TRUE(Files::WriteText(In("a"), "A"));
  ASSERT_TRUE(Files::WriteText(In("b"), "B"));
  // A plain POSIX rename would replace "b" without a word, so the helper has to refuse by itself.
  EXPECT_FALSE(Files::Rename(In("a"), In("b")));
  std::string a, b;
  ASSERT_TRUE(Files::ReadText(In("a"), a));
  ASSERT_TRUE(Files::ReadText(In("b"), b));
  EXPECT_EQ(a, "A");
  EXPECT_EQ(b, "B");
  EXPECT_TRUE(Files::Rename(In("a"), In("c")));
  EXPECT_FALSE(Files::Exists(In("a")));
  ASSERT_TRUE(Files::ReadText(In("c"), a));
  EXPECT_EQ(a, "A");
}

TEST(FilesJoinTest, JoinsWithExactlyOneSlash) {
  // Slashes on both sides of the seam shrink to one, as "a//" and "//b/c" give "a/b/c". An empty
  // side adds no slash, and a lone "/" keeps its meaning as the root.
  const std::tuple<std::string, std::string, std::string> cases[] = {
      {"a", "b", "a/b"}, {"a/", "b", "a/b"}, {"a", "/b", "a/b"}, {"a//", "//b/c", "a/b/c"},
      {"", "b", "b"},    {"a", "", "a"},     {"/", "b", "/b"},   {"/data/x", "device_id", "/data/x/device_id"},
  };
  for (const auto& [a, b, joined] : cases) EXPECT_EQ(Files::Join(a, b), joined) << a << " + " << b;
}

}  // namespace
}  // namespace engine
