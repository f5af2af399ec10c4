#include "platform/audio/AudioFileInfo.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFixture.h"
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

// Reading a file's headers from disk answers exactly what parsing all of its bytes did,
// whatever the file: long, cut short, padded with junk, or not a sound file at all.
using AudioFileInfoOnDiskTest = engine::test::AudioFixture;

TEST_F(AudioFileInfoOnDiskTest, ReadingTheHeadersAnswersWhatTheWholeFileDid) {
  std::string theme = engine::test::WavBytes(8.0f, 44100, 2);  // 1.4 MB, like the shipped music
  std::string cutBody = theme.substr(0, theme.size() / 3);     // the header promises more than the file holds
  std::string cutHeader = theme.substr(0, 20);                 // cut inside the format chunk
  std::string listFirst = engine::test::WavBytes(0.5f, 8000);
  std::string big(100000, 'L');  // a long chunk before the format chunk
  std::string list = "LIST" + std::string(4, '\0') + big;
  Put32(list, 4, static_cast<uint32_t>(big.size()));
  listFirst.insert(12, list);
  // Ogg whose last page is far from its start, with junk after it longer than one read window.
  std::string longOgg = OggBytes(44100, 441000);
  longOgg.insert(longOgg.rfind("OggS"), std::string(200000, 'a'));
  std::string junkAfter = OggBytes(22050, 44100) + std::string(150000, 'z');
  // The last page starts two bytes before the first window read from the end.
  std::string lastPage = OggBytes(8000, 32000);
  lastPage = lastPage.substr(lastPage.rfind("OggS"));
  std::string straddle = OggBytes(8000, 16000) + lastPage + std::string((1 << 16) + 2 - lastPage.size(), 'q');
  struct Case {
    const char* name;
    std::string bytes;
    float seconds;  // what the file plays; -1 when it is refused
  };
  const float cutSeconds = static_cast<float>(cutBody.size() - 44) / (44100 * 4);
  const std::vector<Case> cases = {
      {"music", theme, 8.0f},
      {"good header, body cut short: plays what it holds", cutBody, cutSeconds},
      {"header cut short", cutHeader, -1},
      {"long chunk before the format", listFirst, 0.5f},
      {"long Ogg", longOgg, 10.0f},
      {"Ogg with junk after the last page", junkAfter, 2.0f},
      {"Ogg page pattern across a window edge", straddle, 4.0f},
      {"text", "hello there, not a sound", -1},
      {"RIFF of another kind", std::string("RIFF\x04\0\0\0AVI LIST", 16), -1},
      {"empty", "", -1},
  };
  for (const auto& [name, bytes, seconds] : cases) {
    SCOPED_TRACE(name);
    Resource("Audio/x.bin", bytes);
    std::string whyWhole, whyFile;
    auto whole = AudioFileInfo::Parse(bytes, whyWhole);
    ASSERT_EQ(static_cast<bool>(whole), seconds >= 0) << whyWhole;
    if (whole) {
      EXPECT_NEAR(whole->lengthSeconds, seconds, 1e-4);
    }
    auto file = AudioFileInfo::ReadFile((dir / "Audio/x.bin").string(), whyFile);
    ASSERT_EQ(static_cast<bool>(file), static_cast<bool>(whole)) << whyFile;
    EXPECT_EQ(whyFile, whyWhole);
    if (!whole) continue;
    EXPECT_EQ(file->lengthSeconds, whole->lengthSeconds);
    EXPECT_EQ(file->sampleRate, whole->sampleRate);
  }
  std::string why;
  EXPECT_FALSE(AudioFileInfo::ReadFile((dir / "Audio/none.wav").string(), why));
  EXPECT_EQ(why, "cannot be read");
}

TEST_F(AudioFileInfoOnDiskTest, AClipCutShortPlaysWhatItHoldsAndABadHeaderIsRefused) {
  // The header says 8 s of 44.1 kHz stereo; the file holds the first third of the samples.
  std::string theme = engine::test::WavBytes(8.0f, 44100, 2);
  Resource("Audio/cut.wav", theme.substr(0, 44 + (theme.size() - 44) / 3));
  auto clip = engine::AudioClip::Load("Audio/cut");
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->Length(), 8.0f / 3, 1e-3);
  std::string bad = theme;
  bad.replace(8, 4, "WAVX");
  Resource("Audio/bad.wav", bad);
  engine::LogCapture log;
  EXPECT_EQ(engine::AudioClip::Load("Audio/bad"), nullptr);
  EXPECT_TRUE(log.Contains("bad.wav: neither a WAV nor an Ogg file"));
}

}  // namespace
