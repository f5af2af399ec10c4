#include "platform/store/WalFile.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <vector>

namespace engine {
namespace {

constexpr uint32_t kMagicLittle = 0x377f0682;  // checksums over little-endian words
constexpr uint32_t kMagicBig = 0x377f0683;     // checksums over big-endian words
constexpr uint32_t kVersion = 3007000;
constexpr size_t kHeaderBytes = 32;
constexpr size_t kFrameHeaderBytes = 24;

uint32_t Big32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

uint32_t Little32(const unsigned char* p) {
  return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | uint32_t{p[0]};
}

// SQLite's log checksum: a running pair over the bytes as 32-bit words, two at
// a time (the length is always a multiple of eight).
struct Checksum {
  uint32_t s0 = 0, s1 = 0;
  bool bigEndian = false;

  void Add(const unsigned char* data, size_t size) {
    for (size_t i = 0; i + 8 <= size; i += 8) {
      uint32_t a = bigEndian ? Big32(data + i) : Little32(data + i);
      uint32_t b = bigEndian ? Big32(data + i + 4) : Little32(data + i + 4);
      s0 += a + s1;
      s1 += b + s0;
    }
  }
  bool Matches(const unsigned char* stored) const { return Big32(stored) == s0 && Big32(stored + 4) == s1; }
};

struct Header {
  uint32_t pageSize = 0;
  std::array<unsigned char, 8> salts{};
  Checksum sum;
};

// Checks the 32-byte header; on failure `reason` says what is wrong.
bool ReadHeader(const unsigned char* h, Header& out, std::string& reason) {
  uint32_t magic = Big32(h);
  if (magic != kMagicLittle && magic != kMagicBig) {
    reason = "its header is not a write-ahead log's";
    return false;
  }
  if (Big32(h + 4) != kVersion) {
    reason = "its header names format " + std::to_string(Big32(h + 4));
    return false;
  }
  uint32_t page = Big32(h + 8);
  if (page < 512 || page > 65536 || (page & (page - 1)) != 0) {
    reason = "its header gives a page size of " + std::to_string(page);
    return false;
  }
  out.sum.bigEndian = magic == kMagicBig;
  out.sum.Add(h, 24);
  if (!out.sum.Matches(h + 24)) {
    reason = "its header fails its checksum";
    return false;
  }
  out.pageSize = page;
  std::copy(h + 16, h + 24, out.salts.begin());
  return true;
}

bool SameSalts(const unsigned char* frame, const Header& header) {
  return std::equal(header.salts.begin(), header.salts.end(), frame + 8);
}

}  // namespace

WalFile::Verdict WalFile::Check(const std::string& walPath, bool& unreadable) {
  unreadable = false;
  Verdict v;
  std::error_code ec;
  if (!std::filesystem::exists(walPath, ec)) return v;
  uintmax_t size = std::filesystem::file_size(walPath, ec);
  std::ifstream in(walPath, std::ios::binary);
  if (ec || !in) {
    unreadable = true;
    return v;
  }
  if (size == 0) return v;
  std::array<unsigned char, kHeaderBytes> head{};
  if (size < kHeaderBytes || !in.read(reinterpret_cast<char*>(head.data()), kHeaderBytes)) {
    v.sound = false;
    v.reason = "its write-ahead log is " + std::to_string(size) + " bytes, shorter than a header";
    return v;
  }
  Header header;
  std::string why;
  if (!ReadHeader(head.data(), header, why)) {
    v.sound = false;
    v.reason = "its write-ahead log of " + std::to_string(size) + " bytes: " + why;
    return v;
  }
  // SQLite replays frames while each carries the header's salts and continues
  // the checksum chain, up to the last commit among them. A break followed by
  // a commit of this log's generation drops committed changes; a break with
  // none after it is a transaction cut short (or older frames past a restart).
  const size_t frameBytes = kFrameHeaderBytes + header.pageSize;
  const uintmax_t frames = (size - kHeaderBytes) / frameBytes;
  std::vector<unsigned char> frame(frameBytes);
  Checksum sum = header.sum;
  uintmax_t broken = frames;
  std::string breakWhy;
  uintmax_t laterCommits = 0;
  for (uintmax_t i = 0; i < frames; ++i) {
    if (!in.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frameBytes))) {
      unreadable = true;
      return Verdict{};
    }
    const bool ours = SameSalts(frame.data(), header);
    const bool commit = Big32(frame.data() + 4) != 0;
    if (broken < frames) {
      if (ours && commit) ++laterCommits;
      continue;
    }
    Checksum next = sum;
    next.Add(frame.data(), 8);
    next.Add(frame.data() + kFrameHeaderBytes, header.pageSize);
    if (ours && Big32(frame.data()) != 0 && next.Matches(frame.data() + 16)) {
      sum = next;
      if (commit) v.committedFrames = static_cast<int64_t>(i) + 1;
      continue;
    }
    broken = i;
    breakWhy = !ours ? "carries other salts" : Big32(frame.data()) == 0 ? "names page 0" : "fails its checksum";
    if (ours && commit) ++laterCommits;
  }
  if (laterCommits == 0) return v;
  v.sound = false;
  v.reason = "its write-ahead log: frame " + std::to_string(broken + 1) + " of " + std::to_string(frames) + " " +
             breakWhy + ", and the " + std::to_string(laterCommits) + " commit" + (laterCommits == 1 ? "" : "s") +
             " from there on would be dropped";
  return v;
}

}  // namespace engine
