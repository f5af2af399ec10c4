/*
 * Checks how a resource path becomes a clip: which file is chosen, what length its headers give,
 * and what is logged when there is none. Each test writes small files into the fixture's temporary
 * resource folder and then loads them by path through AudioClip. Only headers and a few bytes are
 * needed, since nothing is played.
 */
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioFixture.h"

namespace engine::test {
namespace {

using AudioClipTest = AudioFixture;

TEST_F(AudioClipTest, LoadsByResourcePathWavFirstThenOgg) {
  Resource("Audio/both.wav", WavBytes(0.5f));
  Resource("Audio/both.ogg", "OggS not really");
  Resource("Audio/click.wav", WavBytes(0.125f));
  auto clip = AudioClip::Load("Audio/click");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Path(), "Audio/click");
  EXPECT_EQ(clip->File(), (dir / "Audio/click.wav").string());
  EXPECT_FLOAT_EQ(clip->Length(), 0.125f);
  // Both files exist, so this shows the order of the search. FileFor gives only the file's path,
  // so the unusable Ogg text does no harm.
  EXPECT_EQ(AudioClip::FileFor("Audio/both"), (dir / "Audio/both.wav").string());
  // A path that names the file itself is taken as it is.
  ASSERT_NE(AudioClip::Load("Audio/click.wav"), nullptr);
}

TEST_F(AudioClipTest, FallsBackToOgg) {
  // Just enough of an Ogg Vorbis stream for its headers: rate 8000, 4000 samples.
  std::string ident = std::string("\x01vorbis", 7) + std::string(5, '\0') + std::string("\x40\x1f\0\0", 4);
  // The strings are built with explicit lengths because they contain zero bytes, which would end a
  // plain literal early. The page has one segment, whose size must fit in the single byte before
  // the body.
  std::string page1 = std::string("OggS\0\0", 6) + std::string(8, '\0') + std::string(12, '\0') + "\x01" +
                      std::string(1, static_cast<char>(ident.size())) + ident;
  // The last page's position holds the total number of samples, so the length is 4000 / 8000 = 0.5
  // s.
  std::string page2 = std::string("OggS\0\0", 6) + std::string("\xa0\x0f\0\0\0\0\0\0", 8) + std::string(12, '\0') +
                      std::string("\x01\x01", 2) + "z";
  Resource("Audio/theme.ogg", page1 + page2);
  auto clip = AudioClip::Load("Audio/theme");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->File(), (dir / "Audio/theme.ogg").string());
  EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
}

TEST_F(AudioClipTest, MissingOrBrokenClipIsALoggedErrorAndNoClip) {
  Resource("Audio/junk.wav", "this is text");
  struct Case {
    const char* path;
    const char* logged;
  };
  // Audio/junk is found and then refused for its contents; the other paths fail earlier, with no
  // file chosen.
  const Case cases[] = {
      {"Audio/nothere", "AudioClip: no clip Audio/nothere (.wav or .ogg)"},
      {"Audio/junk", "junk.wav: neither a WAV nor an Ogg file"},
      {"../outside", "AudioClip: no clip ../outside"},
      {"", "AudioClip: no clip "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Made anew for each case, so the count of one error belongs to that case alone.
    LogCapture log;
    EXPECT_EQ(AudioClip::Load(c.path), nullptr);
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.Contains(c.logged));
  }
}

}  // namespace
}  // namespace engine::test
