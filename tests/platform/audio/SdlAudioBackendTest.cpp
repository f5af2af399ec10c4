#include "platform/audio/SdlAudioBackend.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Node.h"

namespace engine::test {
namespace {

// The mixer on SDL's dummy driver (set for the whole program by DummyAudioDriver.cpp).
class SdlAudioBackendTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    Resource("Audio/tone.wav", WavBytes(0.5f, 22050));
  }
  void TearDown() override {
    AudioDevice::Shutdown();
    AudioFixture::TearDown();
  }
};

TEST_F(SdlAudioBackendTest, PlaysPausesAndStopsAMixerChannel) {
  SdlAudioBackend backend;
  if (!backend.EnsureOpen()) GTEST_SKIP() << "no SDL dummy audio driver";
  auto clip = AudioClip::Load("Audio/tone");
  ASSERT_NE(clip, nullptr);
  LogCapture log;
  backend.Play(3, *clip, true, 0.5f);
  EXPECT_NE(clip->BackendData(), nullptr);
  EXPECT_TRUE(backend.ChannelSounding(3));
  backend.Pause(3);
  backend.Resume(3);
  backend.SetVolume(3, 0);
  EXPECT_TRUE(backend.ChannelSounding(3));
  backend.Stop(3);
  EXPECT_FALSE(backend.ChannelSounding(3));
  // Another clip on the same channel replaces the first.
  backend.Play(3, *clip, false, 1);
  backend.Play(3, *clip, true, 1);
  EXPECT_TRUE(backend.ChannelSounding(3));
  EXPECT_EQ(log.Errors(), 0);
  backend.Close();
  EXPECT_FALSE(backend.IsOpen());
  EXPECT_FALSE(backend.ChannelSounding(3));
}

TEST_F(SdlAudioBackendTest, UndecodableClipIsALoggedErrorAndNothingPlays) {
  SdlAudioBackend backend;
  if (!backend.EnsureOpen()) GTEST_SKIP() << "no SDL dummy audio driver";
  // Headers that pass the length reader but whose format the mixer refuses.
  std::string bytes = WavBytes(0.1f);
  bytes[20] = 0x55;  // format tag: not PCM
  Resource("Audio/odd.wav", bytes);
  auto clip = AudioClip::Load("Audio/odd");
  ASSERT_NE(clip, nullptr);
  LogCapture log;
  backend.Play(0, *clip, false, 1);
  EXPECT_TRUE(log.Contains("SdlAudioBackend: cannot decode"));
  EXPECT_FALSE(backend.ChannelSounding(0));
}

TEST_F(SdlAudioBackendTest, SourcesPlayThroughTheDeviceOnceNullIsOff) {
  AudioDevice::UseNull(false);
  auto* s = Node::Create("Speaker")->AddComponent<AudioSource>();
  s->loop = true;
  s->SetClip(AudioClip::Load("Audio/tone"));
  s->Play();
  if (!AudioDevice::Sdl().IsOpen()) GTEST_SKIP() << "no SDL dummy audio driver";
  EXPECT_TRUE(s->IsPlaying());
  // Switching to the null backend closes the device; the source still reports its state.
  AudioDevice::UseNull(true);
  EXPECT_FALSE(AudioDevice::Sdl().IsOpen());
  EXPECT_TRUE(s->IsPlaying());
}

}  // namespace
}  // namespace engine::test
