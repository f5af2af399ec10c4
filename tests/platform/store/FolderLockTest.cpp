// One game per data folder: the lock is refused while another holder lives and is free again
// the moment it ends, by release, by exit or by a crash.
#include "platform/store/FolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace engine {
namespace {
namespace fs = std::filesystem;

class FolderLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("folderlock-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(FolderLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  std::string detail;
  FolderLock first;
  ASSERT_EQ(first.Acquire(dir.string(), detail), FolderLock::Result::Taken) << detail;
  EXPECT_TRUE(fs::is_regular_file(dir / FolderLock::kFileName));
  {
    FolderLock second;
    EXPECT_EQ(second.Acquire(dir.string(), detail), FolderLock::Result::Busy);
    EXPECT_EQ(detail, "process " + std::to_string(::getpid()));
    EXPECT_FALSE(second.Held());
  }
  // A refused attempt leaves the holder's lock alone.
  FolderLock third;
  EXPECT_EQ(third.Acquire(dir.string(), detail), FolderLock::Result::Busy);
  first.Release();
  EXPECT_EQ(third.Acquire(dir.string(), detail), FolderLock::Result::Taken) << detail;
}

// The holder is another process that either exits on its own or is killed with SIGKILL.
TEST_F(FolderLockTest, ALockDiesWithItsProcess) {
  for (bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "killed" : "exited");
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      FolderLock lock;
      std::string d;
      char ok = lock.Acquire(dir.string(), d) == FolderLock::Result::Taken ? '1' : '0';
      (void)!::write(ready[1], &ok, 1);
      char c;
      (void)!::read(go[0], &c, 1);
      if (killed) ::raise(SIGKILL);
      ::_exit(0);  // no destructor: the lock is never released by hand
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');
    std::string detail;
    FolderLock mine;
    EXPECT_EQ(mine.Acquire(dir.string(), detail), FolderLock::Result::Busy);
    EXPECT_EQ(detail, "process " + std::to_string(child));
    (void)!::write(go[1], "x", 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(WIFSIGNALED(status), killed);
    EXPECT_EQ(mine.Acquire(dir.string(), detail), FolderLock::Result::Taken) << detail;
    for (int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);
  }
}

TEST_F(FolderLockTest, ALinkInPlaceOfTheLockFileIsNotFollowed) {
  fs::create_directories(dir);
  const fs::path target = dir / "elsewhere";
  fs::create_symlink(target, dir / FolderLock::kFileName);
  std::string detail;
  FolderLock lock;
  EXPECT_EQ(lock.Acquire(dir.string(), detail), FolderLock::Result::Unavailable);
  EXPECT_FALSE(fs::exists(target));
  EXPECT_NE(detail.find(FolderLock::kFileName), std::string::npos);
}

}  // namespace
}  // namespace engine
