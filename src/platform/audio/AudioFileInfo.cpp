#include "platform/audio/AudioFileInfo.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

uint32_t Le32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

uint64_t Le64(std::string_view b, size_t at) {
  return Le32(b, at) | static_cast<uint64_t>(Le32(b, at + 4)) << 32;
}

// A WAVE file is a list of chunks; "fmt " gives the byte rate and "data" the sample bytes.
std::optional<AudioFileInfo> ParseWav(std::string_view b, std::string& why) {
  uint32_t byteRate = 0, sampleRate = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    std::string_view id = b.substr(at, 4);
    uint64_t size = Le32(b, at + 4);
    size_t body = at + 8;
    if (id == "fmt ") {
      if (size < 16 || body + 16 > b.size()) return why = "WAV format chunk is cut short", std::nullopt;
      sampleRate = Le32(b, body + 4);
      byteRate = Le32(b, body + 8);
    } else if (id == "data") {
      if (byteRate == 0) return why = "WAV data comes before a usable format chunk", std::nullopt;
      // A file cut short (or written while streaming) plays what it holds.
      uint64_t held = std::min<uint64_t>(size, b.size() - body);
      AudioFileInfo info;
      info.sampleRate = static_cast<int>(sampleRate);
      info.lengthSeconds = static_cast<float>(static_cast<double>(held) / byteRate);
      return info;
    }
    at = body + size + (size & 1);  // chunks are padded to an even size
  }
  return why = "WAV file has no data chunk", std::nullopt;
}

// The first packet names the codec and its rate; the granule position of the
// last page is the number of samples in the stream.
std::optional<AudioFileInfo> ParseOgg(std::string_view b, std::string& why) {
  size_t ident = b.find("\x01vorbis");
  if (ident == std::string_view::npos || ident > 512 || ident + 16 > b.size())
    return why = "Ogg file holds no Vorbis stream", std::nullopt;
  uint32_t rate = Le32(b, ident + 12);
  if (rate == 0) return why = "Vorbis stream has a rate of 0", std::nullopt;
  size_t last = b.rfind("OggS");
  if (last == std::string_view::npos || last + 14 > b.size())
    return why = "Ogg file has no complete page", std::nullopt;
  uint64_t granule = Le64(b, last + 6);
  if (granule == ~uint64_t{0}) granule = 0;  // a page with no finished packet
  AudioFileInfo info;
  info.sampleRate = static_cast<int>(rate);
  info.lengthSeconds = static_cast<float>(static_cast<double>(granule) / rate);
  return info;
}

}  // namespace

std::optional<AudioFileInfo> AudioFileInfo::Parse(std::string_view bytes, std::string& why) {
  if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE") return ParseWav(bytes, why);
  if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") return ParseOgg(bytes, why);
  why = "neither a WAV nor an Ogg file";
  return std::nullopt;
}

}  // namespace engine
