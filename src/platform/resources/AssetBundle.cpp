/*
 * Reads and writes bundles made of a magic, version, entry count, index and file data. Parse reads
 * the whole index before it copies any file data, and leaves through Reject with a reason on
 * failure. Build checks all names before it writes a byte and returns an empty vector on failure.
 * Integers are written byte by byte, lowest first, so the layout does not depend on the machine,
 * and offsets count from the end of the index.
 */
#include "platform/resources/AssetBundle.h"

#include <cstring>
#include <set>

#include "platform/log/Log.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'M', 'T', 'B', 'U', 'N', 'D', 'L', 'E'};
// Magic, version and count: 8 + 4 + 4 = 16 bytes.
constexpr size_t kHeaderSize = sizeof(kMagic) + 4 + 4;
// Smallest possible index entry: length, empty name, offset, size.
constexpr size_t kMinEntrySize = 2 + 8 + 8;
// The index stores a name's length in two bytes.
constexpr size_t kMaxNameBytes = 0xFFFF;

// Reads little-endian integers from a span without ever passing its end.
class Reader {
 public:
  explicit Reader(std::span<const unsigned char> in) : bytes(in) {}
  // pos never passes the end, so this subtraction cannot wrap.
  size_t Left() const { return bytes.size() - pos; }
  size_t Pos() const { return pos; }
  // On failure neither out nor the position changes. The bytes 0x34 0x12 read with width 2 give
  // 0x1234.
  bool Uint(int width, uint64_t& out) {
    if (Left() < static_cast<size_t>(width)) return false;
    out = 0;
    for (int i = 0; i < width; ++i) out |= static_cast<uint64_t>(bytes[pos + i]) << (8 * i);
    pos += static_cast<size_t>(width);
    return true;
  }
  bool Text(size_t length, std::string& out) {
    if (Left() < length) return false;
    out.assign(reinterpret_cast<const char*>(bytes.data() + pos), length);
    pos += length;
    return true;
  }

 private:
  std::span<const unsigned char> bytes;
  size_t pos = 0;
};

// Writes only the lowest width bytes, so the caller must make sure the value fits.
void PutUint(std::vector<unsigned char>& out, uint64_t value, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates
// or code points past U+10FFFF.
bool IsUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits tell how many continuation bytes follow; 9 marks a byte that
    // cannot start a character.
    size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 9;
    // The second test catches a character cut off by the end of the text, before the loop reads
    // past it.
    if (extra == 9 || s.size() - i <= extra) return false;
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (size_t k = 1; k <= extra; ++k) {
      auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: 0xC3 0xA9 starts as 3 and becomes 3 * 64 + 0x29 =
      // 0xE9.
      cp = (cp << 6) | (d & 0x3F);
    }
    static constexpr uint32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
    // kLeast catches overlong forms: 0xC0 0x80 decodes to 0, below the 0x80 that two bytes must
    // reach.
    if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// The returned nullopt converts to the caller's optional, so a failure is a single return
// statement.
std::nullopt_t Reject(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return std::nullopt;
}

}  // namespace

std::optional<AssetBundle> AssetBundle::Parse(std::span<const unsigned char> bytes, std::string* error) {
  if (error) error->clear();
  if (bytes.size() < kHeaderSize) return Reject(error, "truncated header");
  if (std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) return Reject(error, "not an asset bundle (bad magic)");
  Reader in(bytes.subspan(sizeof(kMagic)));
  uint64_t version = 0, count = 0;
  // The results can be ignored, as the header size check has already ensured these eight bytes.
  in.Uint(4, version);
  in.Uint(4, count);
  if (version != kVersion) return Reject(error, "unsupported format version " + std::to_string(version));
  // Every entry takes at least kMinEntrySize bytes of index, so a count the
  // bytes cannot hold is refused before anything is reserved for it.
  if (count > kMaxEntries || count > in.Left() / kMinEntrySize)
    return Reject(error, "absurd entry count " + std::to_string(count));

  struct Entry {
    std::string name;
    uint64_t offset, size;
  };
  // Sized once and never grown, because seen holds views into the names and moving the entries
  // could invalidate them.
  std::vector<Entry> entries(static_cast<size_t>(count));
  std::set<std::string_view> seen;
  for (size_t i = 0; i < entries.size(); ++i) {
    Entry& e = entries[i];
    uint64_t length = 0;
    if (!in.Uint(2, length) || !in.Text(static_cast<size_t>(length), e.name) || !in.Uint(8, e.offset) ||
        !in.Uint(8, e.size))
      return Reject(error, "truncated index at entry " + std::to_string(i));
    if (e.name.empty() || !IsUtf8(e.name))
      return Reject(error, "entry " + std::to_string(i) + " has an empty or invalid name");
    if (!seen.insert(e.name).second) return Reject(error, "duplicate entry \"" + e.name + "\"");
  }

  // The reader started after the magic, so its position is short by that length.
  size_t dataStart = sizeof(kMagic) + in.Pos();
  uint64_t dataSize = bytes.size() - dataStart;
  AssetBundle bundle;
  for (Entry& e : entries) {
    // Subtracts instead of adding offset and size, whose sum could wrap. With 100 bytes of data,
    // offset 90 and size 20, 20 exceeds the 10 left and is refused.
    if (e.offset > dataSize || e.size > dataSize - e.offset)
      return Reject(error, "entry \"" + e.name + "\" lies outside the data");
    const unsigned char* begin = bytes.data() + dataStart + e.offset;
    bundle.files.emplace(e.name, std::vector<unsigned char>(begin, begin + e.size));
    // The name is moved only after files has its copy; the views in seen must not be used from
    // here on.
    bundle.order.push_back(std::move(e.name));
  }
  return bundle;
}

std::vector<unsigned char> AssetBundle::Build(
    const std::vector<std::pair<std::string, std::vector<unsigned char>>>& files) {
  if (files.size() > kMaxEntries) {
    Log::Error("AssetBundle::Build: " + std::to_string(files.size()) + " files, at most " +
               std::to_string(kMaxEntries) + " fit in a bundle");
    return {};
  }
  std::set<std::string_view> seen;
  for (const auto& [fileName, data] : files) {
    // A longer name would have its length cut to 16 bits in the index, and every later field would
    // be misread.
    if (fileName.empty() || fileName.size() > kMaxNameBytes || !IsUtf8(fileName)) {
      Log::Error("AssetBundle::Build: file name \"" + fileName + "\" is empty, too long or not UTF-8");
      return {};
    }
    if (!seen.insert(fileName).second) {
      Log::Error("AssetBundle::Build: file \"" + fileName + "\" given twice");
      return {};
    }
  }
  std::vector<unsigned char> out(kMagic, kMagic + sizeof(kMagic));
  PutUint(out, kVersion, 4);
  PutUint(out, files.size(), 4);
  uint64_t offset = 0;
  for (const auto& [fileName, data] : files) {
    PutUint(out, fileName.size(), 2);
    out.insert(out.end(), fileName.begin(), fileName.end());
    // Offsets are a running sum: files of 10 and 5 bytes get 0 and 10.
    PutUint(out, offset, 8);
    PutUint(out, data.size(), 8);
    offset += data.size();
  }
  // The data must follow in index order, since the offsets were computed that way.
  for (const auto& file : files) out.insert(out.end(), file.second.begin(), file.second.end());
  return out;
}

const std::vector<unsigned char>* AssetBundle::Find(std::string_view entryName) const {
  auto it = files.find(entryName);
  // Null means no such entry; an empty file gives a pointer to an empty vector. The pointer refers
  // into the bundle and must not outlive it.
  return it == files.end() ? nullptr : &it->second;
}

}  // namespace engine
