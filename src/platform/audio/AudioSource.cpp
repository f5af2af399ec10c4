/*
 * Keeps play, pause and stop as a small state machine on the unscaled clock and passes changes on
 * to the backend as commands. The backend is never asked back: position and end of clip are worked
 * out from startedAt, pausedElapsed and the clip's length. The first Play opens a channel, which
 * is kept until the component is destroyed; before that, the other methods only change state here.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Node.h"
#include "platform/core/ReadContext.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace engine {

AudioSource::~AudioSource() {
  ReleaseChannel();
}

int AudioSource::Channel() {
  if (channel < 0) channel = AudioDevice::OpenChannel();
  return channel;
}

void AudioSource::ReleaseChannel() {
  if (channel >= 0) AudioDevice::CloseChannel(channel);
  channel = -1;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> newClip) {
  // Setting the same clip again leaves a running play untouched.
  if (newClip == clip) return;
  if (state != State::Stopped) Stop();
  clip = std::move(newClip);
}

void AudioSource::SetVolume(float v) {
  if (!(v >= 0)) v = 0;  // NaN too
  if (v > 1) v = 1;
  volume = v;
  if (channel >= 0) AudioDevice::Backend().SetVolume(channel, volume);
}

double AudioSource::Elapsed() const {
  if (state == State::Paused) return pausedElapsed;
  if (state == State::Playing) return Time::unscaledTime() - startedAt;
  return 0;
}

void AudioSource::Play() {
  if (!clip) {
    Log::Error("AudioSource: Play without a clip on " + (GetNode() ? GetNode()->Path() : std::string("?")));
    return;
  }
  state = State::Playing;
  // Copied, so changing loop during a play takes effect at the next Play.
  playingLoop = loop;
  startedAt = Time::unscaledTime();
  pausedElapsed = 0;
  ++playCount;
  AudioDevice::Backend().Play(Channel(), *clip, playingLoop, volume);
}

void AudioSource::Pause() {
  if (!IsPlaying()) return;
  pausedElapsed = Elapsed();
  state = State::Paused;
  AudioDevice::Backend().Pause(channel);
}

void AudioSource::UnPause() {
  if (state != State::Paused) return;
  state = State::Playing;
  // Moves the start forward by the time spent paused: paused at 3 s and resumed at clock 10, it
  // becomes 7, so Elapsed goes on from 3.
  startedAt = Time::unscaledTime() - pausedElapsed;
  AudioDevice::Backend().Resume(channel);
}

void AudioSource::Stop() {
  state = State::Stopped;
  pausedElapsed = 0;
  if (channel >= 0) AudioDevice::Backend().Stop(channel);
}

bool AudioSource::IsPlaying() const {
  if (state != State::Playing || !clip) return false;
  // A one-shot past its end still has state Playing; only this check tells that it is over, and
  // Pause then does nothing.
  return playingLoop || Elapsed() < clip->Length();
}

float AudioSource::PlaybackTime() const {
  if (!clip || state == State::Stopped) return 0;
  double t = Elapsed();
  double len = clip->Length();
  if (len <= 0) return 0;
  // A loop wraps: 5 s into a 2 s clip is position 1.
  if (playingLoop) return static_cast<float>(std::fmod(t, len));
  return static_cast<float>(t < len ? t : 0);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  ReleaseChannel();
}

void AudioSource::Read(const nlohmann::json& fields, ReadContext& ctx) {
  std::string path;
  ctx.Get(fields, "clip", path);
  if (!path.empty()) {
    clip = AudioClip::Load(path);
    if (!clip) ctx.Fail("clip", "no sound clip " + path);
  }
  ctx.Get(fields, "loop", loop);
  ctx.Get(fields, "playOnAwake", playOnAwake);
  float v = volume;
  ctx.Get(fields, "volume", v);
  // Goes through SetVolume so that a template value is clamped too.
  SetVolume(v);
}

void AudioSource::Describe(nlohmann::json& out) const {
  out["clip"] = clip ? clip->Path() : std::string();
  out["playing"] = IsPlaying();
  out["volume"] = volume;
}

}  // namespace engine
