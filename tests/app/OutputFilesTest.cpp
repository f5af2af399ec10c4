// --dump, --screenshot and the script's dump and screenshot lines write regular files only: a
// link, a folder, a pipe or a device at the path is refused and left as it is, and a write that
// fails is reported (exit code 2 before the game plays, 4 for a script line, 6 at quit).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/GameApp.h"
#include "support/GameHarness.h"

namespace {
namespace fs = std::filesystem;

std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

struct Target {
  const char* name;
  // Puts the thing at the path; returns a check that it is still there, unchanged.
  std::function<std::function<bool()>(const fs::path& at, const fs::path& dir)> make;
};

const Target kTargets[] = {
    {"a link to a file",
     [](const fs::path& at, const fs::path& dir) {
       std::ofstream(dir / "victim.txt") << "keep me";
       fs::create_symlink(dir / "victim.txt", at);
       return std::function<bool()>([at, dir] { return fs::is_symlink(at) && Bytes(dir / "victim.txt") == "keep me"; });
     }},
    // Standing in for a device such as /dev/full: the link must stay a link to it.
    {"a link to a device",
     [](const fs::path& at, const fs::path&) {
       fs::create_symlink("/dev/full", at);
       return std::function<bool()>([at] { return fs::is_symlink(at) && fs::read_symlink(at) == "/dev/full"; });
     }},
    {"a pipe",
     [](const fs::path& at, const fs::path&) {
       EXPECT_EQ(::mkfifo(at.c_str(), 0644), 0);
       return std::function<bool()>([at] { return fs::is_fifo(at); });
     }},
    {"a folder",
     [](const fs::path& at, const fs::path&) {
       fs::create_directory(at);
       return std::function<bool()>([at] { return fs::is_directory(at) && fs::is_empty(at); });
     }},
};

class OutputFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = game.DataDir() / "out";
    fs::create_directories(dir);
  }
  // Runs the game to its end; the exit code, with what it said on stderr in `said`.
  int Run(const std::vector<std::string>& args, std::string& said) {
    ::testing::internal::CaptureStderr();
    int code = game.RunToExit(args);
    said = ::testing::internal::GetCapturedStderr();
    return code;
  }
  GameHarness game;
  fs::path dir;
};

TEST_F(OutputFilesTest, AFlagPointingAtSomethingButARegularFileIsRefusedBeforeTheGamePlays) {
  for (const char* flag : {"--dump", "--screenshot"}) {
    for (const Target& t : kTargets) {
      SCOPED_TRACE(std::string(flag) + " at " + t.name);
      const fs::path at = dir / "target";
      fs::remove_all(at);
      auto unchanged = t.make(at, dir);
      std::string said;
      EXPECT_EQ(Run({"--seconds", "0", flag, at.string()}, said), GameApp::kBadArguments);
      EXPECT_NE(said.find(std::string(flag) + ": will not write " + at.string()), std::string::npos) << said;
      EXPECT_NE(said.find("only a regular file is replaced"), std::string::npos) << said;
      EXPECT_TRUE(unchanged());
      fs::remove_all(at);
    }
  }
}

TEST_F(OutputFilesTest, AScriptLineWritingOverSomethingButARegularFileFailsWithItsNumber) {
  for (const char* verb : {"dump", "screenshot"}) {
    for (const Target& t : kTargets) {
      SCOPED_TRACE(std::string(verb) + " at " + t.name);
      const fs::path at = dir / "target";
      fs::remove_all(at);
      auto unchanged = t.make(at, dir);
      const fs::path script = dir / "s.txt";
      std::ofstream(script) << "wait 0.1\n" << verb << " " << at.string() << "\nquit\n";
      std::string said;
      EXPECT_EQ(Run({"--script", script.string()}, said), GameApp::kScriptFailed);
      EXPECT_NE(said.find("line 2: could not write the"), std::string::npos) << said;
      EXPECT_NE(said.find("only a regular file is replaced"), std::string::npos) << said;
      EXPECT_TRUE(unchanged());
      fs::remove_all(at);
    }
  }
}

// A write that fails at quit is said on stderr and in the exit code, not taken for a success. Its
// folder cannot be made: no file system takes a new folder at the top of /proc, not even the superuser's.
TEST_F(OutputFilesTest, AWriteThatFailsAtQuitIsReported) {
  ASSERT_FALSE(fs::exists("/proc/malltower-no-such-folder"));
  for (const char* flag : {"--dump", "--screenshot"}) {
    SCOPED_TRACE(flag);
    const fs::path at = "/proc/malltower-no-such-folder/out.file";
    std::string said;
    EXPECT_EQ(Run({"--seconds", "0", flag, at.string()}, said), GameApp::kOutputFailed);
    EXPECT_NE(said.find(std::string(flag) + ": cannot write " + at.string()), std::string::npos) << said;
  }
  // A regular file there is replaced, and the run ends well.
  const fs::path shot = dir / "shot.png", dump = dir / "dump.json";
  std::ofstream(shot) << "old";
  std::ofstream(dump) << "old";
  std::string said;
  EXPECT_EQ(Run({"--seconds", "0", "--screenshot", shot.string(), "--dump", dump.string()}, said), GameApp::kOk)
      << said;
  EXPECT_EQ(Bytes(shot).substr(1, 3), "PNG");
  EXPECT_EQ(Bytes(dump).front(), '{');
  EXPECT_TRUE(fs::is_regular_file(shot) && !fs::is_symlink(shot));
}

}  // namespace
