#pragma once
// A sound channel on a node: one clip at a time, looping or once, with a
// volume. The source keeps its own playing state on the unscaled clock, so
// what it reports is the same with a real sound device or none: a looping
// clip plays until stopped, a one-shot until its length has passed. Audio
// does not speed up or stop with the time scale, so neither does the state.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"

namespace engine {

class AudioClip;

/// A channel that plays clips.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  /// Play the clip again from its start when it ends.
  bool loop = false;
  /// Start playing when the component becomes active (if it has a clip).
  bool playOnAwake = true;

  /// The clip; replacing the clip of a playing source stops it.
  void SetClip(std::shared_ptr<AudioClip> newClip);
  /// The clip, or nullptr.
  const std::shared_ptr<AudioClip>& Clip() const { return clip; }
  /// Sets the volume; clamped to 0..1 and heard at once.
  void SetVolume(float v);
  /// The volume, 0 to 1.
  float Volume() const { return volume; }

  /// Plays the clip from its start (an earlier play is cut off); logs an error without a clip.
  void Play();
  /// Pauses a playing source where it is.
  void Pause();
  /// Continues a paused source.
  void UnPause();
  /// Stops; the next Play starts from the beginning.
  void Stop();
  /// Sounding now: played, not paused or stopped, and (for a one-shot) not yet at its end.
  bool IsPlaying() const;
  /// Whether the source is paused.
  bool IsPaused() const { return state == State::Paused; }
  /// Position in the clip in seconds.
  float PlaybackTime() const;
  /// Number of times Play started the clip.
  int PlayCount() const { return playCount; }

  /// Reads clip (resource path), loop, playOnAwake and volume.
  void Read(const nlohmann::json& fields, ReadContext& ctx) override;
  /// Writes clip, playing and volume for the developer dump.
  void Describe(nlohmann::json& out) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  enum class State { Stopped, Playing, Paused };
  double Elapsed() const;
  int Channel();
  void ReleaseChannel();

  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  State state = State::Stopped;
  bool playingLoop = false;  // the loop flag in force when Play started
  double startedAt = 0;      // unscaled time at which position 0 was (while playing)
  double pausedElapsed = 0;  // elapsed seconds when paused
  int channel = -1;
  int playCount = 0;
};

}  // namespace engine
