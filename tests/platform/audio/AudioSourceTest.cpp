/*
 * Checks playback by stepping the world in frames of 1/60 s and asking the source for its state
 * and position, so no test waits for real time or needs a sound device. Most tests take a source
 * holding a half-second clip from the fixture, call Play and count frames against that length. The
 * rest cover clip changes, node activation, templates and the channels that sources hold.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioFixture.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/core/Node.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"

namespace engine::test {
namespace {

// Adds a loaded half-second clip to the audio fixture, and a helper that makes sources with it.
class AudioSourceTest : public AudioFixture {
 protected:
  void SetUp() override {
    // Has to come first: it creates the folder that Resource writes to and sets the root that Load
    // searches.
    AudioFixture::SetUp();
    Resource("Audio/half.wav", WavBytes(0.5f));
    half = AudioClip::Load("Audio/half");
    ASSERT_NE(half, nullptr);
  }
  // Puts a source on a new node. The clip is set only after the component is added, and the source
  // stays silent until Play is called.
  AudioSource* Source(bool loop = false) {
    auto* s = Node::Create("Speaker")->AddComponent<AudioSource>();
    s->loop = loop;
    s->SetClip(half);
    return s;
  }
  std::shared_ptr<AudioClip> half;
};

TEST_F(AudioSourceTest, OneShotPlaysForItsLength) {
  AudioSource* s = Source();
  EXPECT_FALSE(s->IsPlaying());
  s->Play();
  EXPECT_TRUE(s->IsPlaying());
  // The frame counts stop on either side of the end. Thirty frames would land on 0.5 s itself,
  // where rounding would decide the answer.
  Frames(29);  // 0.483 s
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_NEAR(s->PlaybackTime(), 29 / 60.f, 1e-3);
  Frames(2);  // 0.517 s
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, LoopingClipPlaysUntilStopped) {
  AudioSource* s = Source(true);
  s->Play();
  // Ten seconds, or twenty times the clip's length. The position must still be below 0.5, so it
  // wraps round instead of growing.
  Frames(600);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_LT(s->PlaybackTime(), 0.5f);
  s->Stop();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_FLOAT_EQ(s->PlaybackTime(), 0.0f);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
  AudioSource* s = Source();
  s->Play();
  Frames(12);  // 0.2 s
  s->Pause();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_TRUE(s->IsPaused());
  // Two seconds, far more than the clip has left, so it would have ended if the pause did not hold
  // it.
  Frames(120);
  EXPECT_NEAR(s->PlaybackTime(), 0.2f, 1e-3);
  s->UnPause();
  EXPECT_TRUE(s->IsPlaying());
  Frames(12);
  EXPECT_NEAR(s->PlaybackTime(), 0.4f, 1e-3);
  // Only the frames outside the pause count: 12 + 12 + 7 = 31, about 0.517 s, just past the end.
  Frames(7);
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, PauseAndUnPauseDoNothingWhenNotApplicable) {
  AudioSource* s = Source();
  // Pausing a source that is not playing must leave no paused state behind, or the UnPause below
  // would start it.
  s->Pause();
  EXPECT_FALSE(s->IsPaused());
  s->UnPause();
  EXPECT_FALSE(s->IsPlaying());
  s->Play();
  // On a source that is already playing this must neither restart it nor move its position: six
  // frames later it stands at 0.1 s.
  s->UnPause();
  Frames(6);
  EXPECT_NEAR(s->PlaybackTime(), 0.1f, 1e-3);
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
  AudioSource* s = Source();
  s->Play();
  Frames(20);
  s->Play();
  EXPECT_FLOAT_EQ(s->PlaybackTime(), 0.0f);
  EXPECT_EQ(s->PlayCount(), 2);
  // Forty frames have passed since the first Play, about 0.667 s. The clip is still going only
  // because the second Play set it back to the start.
  Frames(20);
  EXPECT_TRUE(s->IsPlaying());
  // A paused source restarts too.
  s->Pause();
  // Play on a paused source drops the held position, where UnPause would go on from it.
  s->Play();
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_FLOAT_EQ(s->PlaybackTime(), 0.0f);
}

TEST_F(AudioSourceTest, TheTimeScaleDoesNotStretchSound) {
  AudioSource* s = Source();
  s->Play();
  // With game time stopped, 31 frames still carry the clip past its end, so playback follows the
  // unscaled step.
  Time::setTimeScale(0);
  Frames(31);
  EXPECT_FALSE(s->IsPlaying());
  // The scale is global, so it is put back for the tests that follow.
  Time::setTimeScale(1);
}

TEST_F(AudioSourceTest, VolumeIsClamped) {
  AudioSource* s = Source();
  // Pairs of the volume given and the volume expected. NaN is listed because it compares false
  // with everything and can slip through a simple clamp; it must become silence.
  const std::pair<float, float> cases[] = {
      {0.5f, 0.5f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {1.0f, 1.0f}};
  for (auto [in, out] : cases) {
    s->SetVolume(in);
    EXPECT_FLOAT_EQ(s->Volume(), out) << in;
  }
}

TEST_F(AudioSourceTest, ANewClipStopsThePlayingOneTheSameClipDoesNot) {
  Resource("Audio/other.wav", WavBytes(1.0f));
  AudioSource* s = Source(true);
  s->Play();
  // Setting the clip it already has must not interrupt playback. The source loops, so it cannot
  // have ended by itself.
  s->SetClip(half);
  EXPECT_TRUE(s->IsPlaying());
  s->SetClip(AudioClip::Load("Audio/other"));
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(s->Clip()->Path(), "Audio/other");
}

TEST_F(AudioSourceTest, PlayWithoutAClipIsALoggedError) {
  auto* s = Node::Create("Mute")->AddComponent<AudioSource>();
  LogCapture log;
  s->Play();
  EXPECT_FALSE(s->IsPlaying());
  // The message carries the node's name, so the silent source can be found.
  EXPECT_TRUE(log.Contains("AudioSource: Play without a clip on Mute"));
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakeStartsOnEnable) {
  Node* n = Node::Create("Speaker");
  // The node is switched off before the source is added, so the clip is already in place when the
  // source is first enabled. playOnAwake is left at its default here, which is on.
  n->SetActive(false);
  auto* s = n->AddComponent<AudioSource>();
  s->SetClip(half);
  n->SetActive(true);
  EXPECT_TRUE(s->IsPlaying());
  n->SetActive(false);
  EXPECT_FALSE(s->IsPlaying());
  // Disabling has already stopped the sound, so enabling the node again shows whether this flag
  // alone keeps it silent.
  s->playOnAwake = false;
  n->SetActive(true);
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, ReadsItsFieldsFromATemplate) {
  // Makes the AudioSource type known by name, so it must run before a template that uses it is
  // instantiated.
  RegisterAudioComponents();
  std::string error;
  auto t = Template::FromText(R"({"name": "Jukebox", "components": [
      {"type": "AudioSource", "clip": "Audio/half", "loop": true, "playOnAwake": false, "volume": 0.25}]})",
                              "Prefabs/Jukebox", &error);
  ASSERT_NE(t, nullptr) << error;
  Node* n = t->Instantiate(nullptr, &error);
  ASSERT_NE(n, nullptr) << error;
  auto* s = n->GetComponent<AudioSource>();
  EXPECT_EQ(s->Clip()->Path(), "Audio/half");
  EXPECT_TRUE(s->loop);
  // The template gives a clip and an active node, so only its playOnAwake value of false keeps the
  // source quiet.
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_FLOAT_EQ(s->Volume(), 0.25f);

  auto bad = Template::FromText(R"({"name": "J", "components": [{"type": "AudioSource", "clip": "Audio/none"}]})",
                                "Prefabs/J", &error);
  // The template's text is valid, and the missing clip comes to light only when a node is made
  // from it. Instantiate then returns null with the clip's path in the error.
  ASSERT_NE(bad, nullptr) << error;
  LogCapture log;
  EXPECT_EQ(bad->Instantiate(nullptr, &error), nullptr);
  EXPECT_NE(error.find("Audio/none"), std::string::npos) << error;
}

TEST_F(AudioSourceTest, EachSourceHasItsOwnChannelUntilItIsDestroyed) {
  // Counts are compared with this starting value, so channels already in use do not matter.
  int before = AudioDevice::ChannelsInUse();
  AudioSource* a = Source();
  AudioSource* b = Source();
  a->Play();
  b->Play();
  EXPECT_EQ(AudioDevice::ChannelsInUse(), before + 2);
  // Destroying the node gives its channel back at once, though the source was still playing.
  DestroyImmediate(a->GetNode());
  EXPECT_EQ(AudioDevice::ChannelsInUse(), before + 1);
  Source()->Play();
  EXPECT_EQ(AudioDevice::ChannelsInUse(), before + 2);
}

TEST_F(AudioSourceTest, TheNullBackendOpensNoDevice) {
  AudioSource* s = Source(true);
  s->Play();
  s->Pause();
  s->UnPause();
  s->SetVolume(0.3f);
  EXPECT_TRUE(s->IsPlaying());
  // Asks the SDL backend directly: none of the calls above may have opened it while the null
  // backend is in use.
  EXPECT_FALSE(AudioDevice::Sdl().IsOpen());
}

}  // namespace
}  // namespace engine::test
