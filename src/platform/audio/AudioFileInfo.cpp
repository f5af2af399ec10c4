#include "platform/audio/AudioFileInfo.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace engine {
namespace {

// A sound file's bytes by position: the whole file in memory, or read from disk as the
// headers ask for them, so a long clip is checked without reading its samples.
class Bytes {
 public:
  virtual ~Bytes() = default;
  /// Length of the file.
  virtual uint64_t Size() const = 0;
  /// Up to len bytes from at (fewer at the end of the file).
  virtual std::string_view At(uint64_t at, size_t len) = 0;
};

class MemoryBytes : public Bytes {
 public:
  explicit MemoryBytes(std::string_view b) : bytes(b) {}
  uint64_t Size() const override { return bytes.size(); }
  std::string_view At(uint64_t at, size_t len) override {
    return at >= bytes.size() ? std::string_view() : bytes.substr(static_cast<size_t>(at), len);
  }

 private:
  std::string_view bytes;
};

class FileBytes : public Bytes {
 public:
  FileBytes(std::ifstream& in_, uint64_t size_) : in(in_), size(size_) {}
  uint64_t Size() const override { return size; }
  std::string_view At(uint64_t at, size_t len) override {
    if (at >= size) return {};
    len = static_cast<size_t>(std::min<uint64_t>(len, size - at));
    buffer.resize(len);
    in.clear();
    in.seekg(static_cast<std::streamoff>(at));
    in.read(buffer.data(), static_cast<std::streamsize>(len));
    buffer.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return buffer;
  }

 private:
  std::ifstream& in;
  uint64_t size;
  std::string buffer;
};

uint32_t Le32(std::string_view b, size_t at = 0) {
  if (b.size() < at + 4) return 0;
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

uint64_t Le64(std::string_view b) {
  return Le32(b, 0) | static_cast<uint64_t>(Le32(b, 4)) << 32;
}

// A WAVE file is a list of chunks; "fmt " gives the byte rate and "data" the sample bytes.
std::optional<AudioFileInfo> ParseWav(Bytes& b, std::string& why) {
  uint32_t byteRate = 0, sampleRate = 0;
  const uint64_t total = b.Size();
  for (uint64_t at = 12; at + 8 <= total;) {
    std::string_view head = b.At(at, 8);
    if (head.size() < 8) break;
    bool isFmt = head.substr(0, 4) == "fmt ";
    bool isData = head.substr(0, 4) == "data";
    uint64_t size = Le32(head, 4);
    uint64_t body = at + 8;
    if (isFmt) {
      if (size < 16 || body + 16 > total) return why = "WAV format chunk is cut short", std::nullopt;
      std::string_view fmt = b.At(body, 16);
      sampleRate = Le32(fmt, 4);
      byteRate = Le32(fmt, 8);
    } else if (isData) {
      if (byteRate == 0) return why = "WAV data comes before a usable format chunk", std::nullopt;
      // A file cut short (or written while streaming) plays what it holds.
      uint64_t held = std::min<uint64_t>(size, total - body);
      AudioFileInfo info;
      info.sampleRate = static_cast<int>(sampleRate);
      info.lengthSeconds = static_cast<float>(static_cast<double>(held) / byteRate);
      return info;
    }
    at = body + size + (size & 1);  // chunks are padded to an even size
  }
  return why = "WAV file has no data chunk", std::nullopt;
}

// Where the last "OggS" capture pattern starts, read backwards a window at a time
// (one window holds the largest possible page); npos when there is none.
uint64_t LastPage(Bytes& b) {
  constexpr uint64_t kWindow = 1 << 16;
  uint64_t end = b.Size();
  while (end >= 4) {
    uint64_t start = end > kWindow ? end - kWindow : 0;
    std::string_view w = b.At(start, static_cast<size_t>(end - start));
    size_t p = w.rfind("OggS");
    if (p != std::string_view::npos) return start + p;
    if (start == 0) break;
    end = start + 3;  // a pattern across the window's edge is found in the next one
  }
  return std::string_view::npos;
}

// The first packet names the codec and its rate; the granule position of the
// last page is the number of samples in the stream.
std::optional<AudioFileInfo> ParseOgg(Bytes& b, std::string& why) {
  const uint64_t total = b.Size();
  size_t ident = b.At(0, 1024).find("\x01vorbis");
  if (ident == std::string_view::npos || ident > 512 || ident + 16 > total)
    return why = "Ogg file holds no Vorbis stream", std::nullopt;
  uint32_t rate = Le32(b.At(ident + 12, 4));
  if (rate == 0) return why = "Vorbis stream has a rate of 0", std::nullopt;
  uint64_t last = LastPage(b);
  if (last == std::string_view::npos || last + 14 > total) return why = "Ogg file has no complete page", std::nullopt;
  uint64_t granule = Le64(b.At(last + 6, 8));
  if (granule == ~uint64_t{0}) granule = 0;  // a page with no finished packet
  AudioFileInfo info;
  info.sampleRate = static_cast<int>(rate);
  info.lengthSeconds = static_cast<float>(static_cast<double>(granule) / rate);
  return info;
}

std::optional<AudioFileInfo> ParseBytes(Bytes& b, std::string& why) {
  std::string_view head = b.At(0, 12);
  if (head.size() >= 12 && head.substr(0, 4) == "RIFF" && head.substr(8, 4) == "WAVE") return ParseWav(b, why);
  if (head.size() >= 4 && head.substr(0, 4) == "OggS") return ParseOgg(b, why);
  why = "neither a WAV nor an Ogg file";
  return std::nullopt;
}

}  // namespace

std::optional<AudioFileInfo> AudioFileInfo::Parse(std::string_view bytes, std::string& why) {
  MemoryBytes b(bytes);
  return ParseBytes(b, why);
}

std::optional<AudioFileInfo> AudioFileInfo::ReadFile(const std::string& file, std::string& why) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size < 0) {
    why = "cannot be read";
    return std::nullopt;
  }
  FileBytes b(in, static_cast<uint64_t>(size));
  return ParseBytes(b, why);
}

}  // namespace engine
