#include "platform/store/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/store/Files.h"

namespace engine {

FolderLock::~FolderLock() {
  Release();
}

FolderLock::Result FolderLock::Acquire(const std::string& folder, std::string& detail) {
  Release();
  detail.clear();
  const std::string path = Files::Join(folder, kFileName);
  if (!Files::EnsureDir(folder)) {
    detail = "cannot create the folder " + folder;
    return Result::Unavailable;
  }
  // Never through a link: the lock file is the folder's own.
  int handle = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (handle < 0) {
    detail = "cannot open " + path + ": " + std::strerror(errno);
    return Result::Unavailable;
  }
  // flock, not fcntl: its lock belongs to this open file, so a second game in
  // the same process (the tests) is refused like one in another process.
  while (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    int err = errno;
    if (err == EWOULDBLOCK) {
      char buf[32] = {};
      ssize_t n = ::pread(handle, buf, sizeof buf - 1, 0);
      std::string pid = n > 0 ? std::string(buf, static_cast<size_t>(n)) : "";
      pid.erase(pid.find_last_not_of(" \n") + 1);
      bool digits = !pid.empty() && pid.find_first_not_of("0123456789") == std::string::npos;
      detail = digits ? "process " + pid : "another process";
      ::close(handle);
      return Result::Busy;
    }
    ::close(handle);
    detail = "cannot lock " + path + ": " + std::strerror(err);
    return Result::Unavailable;
  }
  // The holder's id, for the message a second game shows.
  std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(handle, 0) == 0) {
    [[maybe_unused]] ssize_t written = ::pwrite(handle, pid.data(), pid.size(), 0);
  }
  fd = handle;
  return Result::Taken;
}

void FolderLock::Release() {
  if (fd < 0) return;
  ::flock(fd, LOCK_UN);
  ::close(fd);
  fd = -1;
}

}  // namespace engine
