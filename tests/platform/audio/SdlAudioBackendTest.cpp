#include "platform/audio/SdlAudioBackend.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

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

// A long clip streams from its file rather than being decoded whole; the channel's operations act on
// the stream, and a clip played after it on the same channel takes the channel back.
TEST_F(SdlAudioBackendTest, ALongClipStreamsAndItsChannelControlsTheStream) {
  SdlAudioBackend backend;
  if (!backend.EnsureOpen()) GTEST_SKIP() << "no SDL dummy audio driver";
  Resource("Audio/tune.wav", WavBytes(SdlAudioBackend::kStreamSeconds + 2, 4000));
  auto tune = AudioClip::Load("Audio/tune");
  auto tone = AudioClip::Load("Audio/tone");
  ASSERT_NE(tune, nullptr);
  ASSERT_NE(tone, nullptr);
  LogCapture log;
  backend.Play(1, *tune, true, 0.5f);
  EXPECT_TRUE(backend.Streaming(1));
  EXPECT_TRUE(backend.ChannelSounding(1));
  EXPECT_FALSE(backend.ChannelSounding(2));
  backend.Pause(1);
  EXPECT_TRUE(Mix_PausedMusic());
  backend.Resume(1);
  EXPECT_FALSE(Mix_PausedMusic());
  backend.SetVolume(1, 0.25f);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
  backend.Stop(1);
  EXPECT_FALSE(backend.Streaming(1));
  EXPECT_FALSE(backend.ChannelSounding(1));
  EXPECT_FALSE(Mix_PlayingMusic());

  // A short clip on the streaming channel stops the stream and plays whole.
  backend.Play(1, *tune, true, 1);
  backend.Play(1, *tone, true, 1);
  EXPECT_FALSE(backend.Streaming(1));
  EXPECT_FALSE(Mix_PlayingMusic());
  EXPECT_TRUE(backend.ChannelSounding(1));

  // Stopping everything stops the stream too.
  backend.Play(2, *tune, true, 1);
  EXPECT_TRUE(backend.Streaming(2));
  backend.StopAll();
  EXPECT_FALSE(Mix_PlayingMusic());
  EXPECT_FALSE(backend.ChannelSounding(1));
  EXPECT_FALSE(backend.ChannelSounding(2));
  EXPECT_EQ(log.Errors(), 0);
}

// The mixer has one music stream: a second long clip on another channel is decoded whole, and both sound.
TEST_F(SdlAudioBackendTest, ASecondLongClipWhileOneStreamsPlaysWhole) {
  SdlAudioBackend backend;
  if (!backend.EnsureOpen()) GTEST_SKIP() << "no SDL dummy audio driver";
  Resource("Audio/tune.wav", WavBytes(SdlAudioBackend::kStreamSeconds + 2, 4000));
  Resource("Audio/rain.wav", WavBytes(SdlAudioBackend::kStreamSeconds + 1, 4000));
  auto tune = AudioClip::Load("Audio/tune");
  auto rain = AudioClip::Load("Audio/rain");
  ASSERT_NE(tune, nullptr);
  ASSERT_NE(rain, nullptr);
  backend.Play(0, *tune, true, 1);
  backend.Play(4, *rain, true, 1);
  EXPECT_TRUE(backend.Streaming(0));
  EXPECT_FALSE(backend.Streaming(4));
  EXPECT_TRUE(backend.ChannelSounding(0));
  EXPECT_TRUE(backend.ChannelSounding(4));
  // Stopping the whole one leaves the stream playing.
  backend.Stop(4);
  EXPECT_TRUE(backend.ChannelSounding(0));
  EXPECT_FALSE(backend.ChannelSounding(4));
  backend.Close();
  EXPECT_FALSE(backend.Streaming(0));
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
