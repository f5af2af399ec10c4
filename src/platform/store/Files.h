#pragma once
// Whole-file operations for the data and cache folders. Errors come back as
// return values (and log lines where they help); nothing here throws.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Static file and folder operations on std::filesystem's non-throwing overloads.
class Files {
 public:
  /// Reads the whole file as text; false (and `out` cleared) when it is missing or unreadable.
  static bool ReadText(const std::string& path, std::string& out);
  /// Reads the whole file as bytes; false (and `out` cleared) when it is missing or unreadable.
  static bool ReadBytes(const std::string& path, std::vector<unsigned char>& out);
  /// Replaces the file's content, creating parent folders; a crash leaves the old or the new file.
  /// Only a regular file is replaced: a link, a device, a folder or a pipe at the path is refused and
  /// left as it is. On failure `why` (when given) says what went wrong.
  static bool WriteText(const std::string& path, std::string_view data, std::string* why = nullptr);
  /// Same as WriteText for raw bytes.
  static bool WriteBytes(const std::string& path, const std::vector<unsigned char>& data, std::string* why = nullptr);
  /// Whether WriteText may put a file at the path: nothing is there yet, or a regular file (not a link
  /// to one); otherwise `why` says what is there.
  static bool Replaceable(const std::string& path, std::string& why);
  /// Whether something exists at the path.
  static bool Exists(const std::string& path);
  /// Removes a file (or an empty folder); true when nothing is left at the path.
  static bool Delete(const std::string& path);
  /// Creates the folder and its parents; true when the folder exists afterwards.
  static bool EnsureDir(const std::string& path);
  /// Copies a file over any existing target, creating the target's folders; false if `from` is missing.
  static bool Copy(const std::string& from, const std::string& to);
  /// Moves a file to a new name; fails rather than replace anything already at `to`.
  static bool Rename(const std::string& from, const std::string& to);
  /// Joins two path parts with exactly one "/" between them.
  static std::string Join(const std::string& a, const std::string& b);
};

}  // namespace engine
