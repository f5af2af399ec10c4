/*
 * Reads, writes, copies, moves and deletes whole files, and joins paths. Both write methods go
 * through WriteAtomically, which refuses a target that Replaceable rejects, creates the parent
 * folder, fills a temporary file and renames it into place. Copy uses the same temporary naming
 * and final rename, while both read methods share one template. Failures come back as false, and
 * many also log a line.
 */
#include "platform/store/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/log/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// A name beside the target, unique within this process and across processes.
std::string TempNameFor(const std::string& path) {
  static unsigned counter = 0;
  // The temporary file sits in the target's own folder because rename cannot move a file between
  // file systems.
  return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

bool EnsureParent(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  // A bare name such as "a.txt" has an empty parent, which counts as present; there is no folder
  // to create.
  return parent.empty() || Files::EnsureDir(parent.string());
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    // write may accept fewer bytes than offered: if 4 of 10 go out, data advances by 4 and the
    // loop runs again for the remaining 6.
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      // A signal arrived before anything was written, so the same bytes are tried again.
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Writes into a temporary file, syncs it and renames it over the target, so a
// crash or power cut leaves either the old content or the new, never a part.
// The rename would replace whatever is at the path, so only a regular file is.
bool WriteAtomically(const std::string& path, const char* data, size_t size, std::string* why) {
  auto fail = [&](const std::string& reason) {
    Log::Error("Files: cannot write " + path + ": " + reason);
    if (why) *why = reason;
    return false;
  };
  std::string what;
  if (!Files::Replaceable(path, what)) return fail(what);
  if (!EnsureParent(path)) return fail("cannot create its folder");
  std::string tmp = TempNameFor(path);
  // O_EXCL makes the open fail if the temporary name already exists, so another file's content is
  // never overwritten.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return fail(std::strerror(errno));
  // The data is synced before the rename; otherwise a power cut could leave the new name pointing
  // at content that never reached the disk.
  bool ok = WriteAll(fd, data, size) && ::fsync(fd) == 0;
  // Saved here because the close and unlink below can change errno.
  int err = errno;
  // close stands first in the condition so that the descriptor is closed even when writing has
  // failed.
  ok = ::close(fd) == 0 && ok;
  if (ok && std::rename(tmp.c_str(), path.c_str()) == 0) return true;
  // Still ok here means that the rename itself failed, so its errno is the one to report.
  if (ok) err = errno;
  ::unlink(tmp.c_str());
  return fail(std::strerror(err));
}

template <typename Buffer>
bool ReadAll(const std::string& path, Buffer& out) {
  out.clear();
  std::error_code ec;
  // A missing file or a folder gives false without a log line; only a regular file that fails to
  // open or read is logged.
  if (!fs::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("Files: cannot open " + path);
    return false;
  }
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size < 0) {
    Log::Error("Files: cannot read " + path);
    return false;
  }
  out.resize(static_cast<size_t>(size));
  // An empty file skips the read and succeeds with an empty buffer.
  if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) {
    out.clear();
    Log::Error("Files: cannot read " + path);
    return false;
  }
  return true;
}

}  // namespace

bool Files::ReadText(const std::string& path, std::string& out) {
  return ReadAll(path, out);
}

bool Files::ReadBytes(const std::string& path, std::vector<unsigned char>& out) {
  return ReadAll(path, out);
}

bool Files::WriteText(const std::string& path, std::string_view data, std::string* why) {
  return WriteAtomically(path, data.data(), data.size(), why);
}

bool Files::WriteBytes(const std::string& path, const std::vector<unsigned char>& data, std::string* why) {
  return WriteAtomically(path, reinterpret_cast<const char*>(data.data()), data.size(), why);
}

bool Files::Replaceable(const std::string& path, std::string& why) {
  struct stat st {};
  // lstat looks at a link itself rather than its target, so a link to a regular file is still
  // refused.
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return true;
    why = std::strerror(errno);
    return false;
  }
  if (S_ISREG(st.st_mode)) return true;
  why = S_ISLNK(st.st_mode)   ? "a symbolic link is there, and only a regular file is replaced"
        : S_ISDIR(st.st_mode) ? "a folder is there, and only a regular file is replaced"
                              : "a device, pipe or socket is there, and only a regular file is replaced";
  return false;
}

bool Files::Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool Files::Delete(const std::string& path) {
  std::error_code ec;
  // remove sets no error when nothing was there, so deleting a missing file succeeds.
  fs::remove(path, ec);
  if (ec) Log::Error("Files: cannot delete " + path + ": " + ec.message());
  return !ec;
}

bool Files::EnsureDir(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // create_directories returns false for a folder that already exists, so the answer comes from
  // looking at the path afterwards.
  return fs::is_directory(path, ec);
}

bool Files::Copy(const std::string& from, const std::string& to) {
  std::error_code ec;
  if (!fs::is_regular_file(from, ec)) return false;
  if (!EnsureParent(to)) {
    Log::Error("Files: cannot create the folder for " + to);
    return false;
  }
  // Copied beside the target first, so a reader never sees a partial copy.
  std::string tmp = TempNameFor(to);
  if (fs::copy_file(from, tmp, fs::copy_options::overwrite_existing, ec)) {
    fs::rename(tmp, to, ec);
    if (!ec) return true;
  }
  fs::remove(tmp, ec);
  Log::Error("Files: cannot copy " + from + " to " + to);
  return false;
}

bool Files::Rename(const std::string& from, const std::string& to) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
  // The kernel checks for a target and renames in one step, so a file appearing at the last moment
  // is not replaced.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Only a file system without the no-replace flag falls through to the check below.
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  if (Exists(to)) return false;
  return std::rename(from.c_str(), to.c_str()) == 0;
}

std::string Files::Join(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  size_t end = a.find_last_not_of('/');
  size_t start = b.find_first_not_of('/');
  // Slashes are trimmed on both sides of the joint: "a/" and "/b" give "a/b". An all-slash first
  // part becomes empty, so "/" and "b" give "/b".
  std::string head = end == std::string::npos ? std::string() : a.substr(0, end + 1);
  std::string tail = start == std::string::npos ? std::string() : b.substr(start);
  return head + "/" + tail;
}

}  // namespace engine
