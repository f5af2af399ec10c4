#include "platform/audio/AudioFileInfo.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/WavFile.h"

using engine::AudioFileInfo;

namespace {

void Put32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

// An Ogg stream reduced to what the reader looks at: the Vorbis identification
// packet on the first page and the granule position of the last page.
std::string OggBytes(uint32_t rate, uint64_t samples) {
  auto page = [](uint64_t granule, const std::string& body) {
    std::string p = "OggS";
    p.push_back('\0');  // version
    p.push_back('\0');  // flags
    for (int i = 0; i < 8; ++i) p.push_back(static_cast<char>((granule >> (8 * i)) & 0xff));
    p.append(12, '\0');  // serial, sequence, checksum
    p.push_back(1);      // one segment
    p.push_back(static_cast<char>(body.size()));
    return p + body;
  };
  std::string ident = "\x01vorbis";
  ident.append(4, '\0');  // version
  ident.push_back(2);     // channels
  ident.append(4, '\0');
  Put32(ident, 12, rate);
  ident.append(13, '\0');
  return page(0, ident) + page(samples / 2, std::string(40, 'x')) + page(samples, std::string(40, 'y'));
}

TEST(AudioFileInfoTest, LengthOfWavFiles) {
  struct Case {
    const char* name;
    std::string bytes;
    float seconds;
  };
  std::string withList = engine::test::WavBytes(0.5f, 8000);
  // An odd-sized chunk before the data is padded to an even size.
  std::string list = std::string("LIST") + std::string("\x03\0\0\0", 4) + "abc" + std::string(1, '\0');
  withList.insert(36, list);
  std::string cut = engine::test::WavBytes(2.0f, 8000);
  cut.resize(cut.size() / 2);
  const std::vector<Case> cases = {
      {"mono 8 kHz", engine::test::WavBytes(1.5f, 8000), 1.5f},
      {"stereo 44.1 kHz", engine::test::WavBytes(0.25f, 44100, 2), 0.25f},
      {"chunk before data", withList, 0.5f},
      {"cut short plays what it holds", cut, (cut.size() - 44) / 16000.0f},
      {"empty", engine::test::WavBytes(0, 8000), 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    auto info = AudioFileInfo::Parse(c.bytes, why);
    ASSERT_TRUE(info) << why;
    EXPECT_NEAR(info->lengthSeconds, c.seconds, 1e-4);
  }
}

TEST(AudioFileInfoTest, LengthOfOggVorbis) {
  std::string why;
  auto info = AudioFileInfo::Parse(OggBytes(48000, 96000), why);
  ASSERT_TRUE(info) << why;
  EXPECT_EQ(info->sampleRate, 48000);
  EXPECT_FLOAT_EQ(info->lengthSeconds, 2.0f);
}

TEST(AudioFileInfoTest, RefusesWhatIsNotASoundFile) {
  std::string noFmt = engine::test::WavBytes(1.0f);
  noFmt.replace(12, 4, "junk");  // the format chunk is renamed, so data has no rate
  std::string noData = engine::test::WavBytes(1.0f).substr(0, 36);
  std::string opus = OggBytes(48000, 96000);
  opus.replace(opus.find("\x01vorbis"), 7, "OpusHea");
  std::string zeroRate = OggBytes(0, 100);
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"text", "hello there, not a sound"},
      {"empty", ""},
      {"WAV without format", noFmt},
      {"WAV without data", noData},
      {"Ogg without Vorbis", opus},
      {"Vorbis rate 0", zeroRate},
      {"RIFF of another kind", std::string("RIFF\x04\0\0\0AVI LIST", 16)},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    std::string why;
    EXPECT_FALSE(AudioFileInfo::Parse(bytes, why));
    EXPECT_FALSE(why.empty());
  }
}

}  // namespace
