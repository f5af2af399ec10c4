#pragma once
// Writes small silent WAV files for tests that need real clips of a known length.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace engine::test {

/// The bytes of a 16-bit PCM WAV holding `seconds` of silence.
inline std::string WavBytes(float seconds, int rate = 8000, int channels = 1) {
  auto u32 = [](std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto u16 = [](std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
  };
  uint32_t frames = static_cast<uint32_t>(seconds * static_cast<float>(rate) + 0.5f);
  uint32_t dataSize = frames * static_cast<uint32_t>(channels) * 2;
  std::string s = "RIFF";
  u32(s, 36 + dataSize);
  s += "WAVEfmt ";
  u32(s, 16);
  u16(s, 1);  // PCM
  u16(s, static_cast<uint16_t>(channels));
  u32(s, static_cast<uint32_t>(rate));
  u32(s, static_cast<uint32_t>(rate * channels * 2));
  u16(s, static_cast<uint16_t>(channels * 2));
  u16(s, 16);
  s += "data";
  u32(s, dataSize);
  s.append(dataSize, '\0');
  return s;
}

/// Writes a file, creating its folders.
inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace engine::test
