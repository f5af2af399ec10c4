#pragma once
// Plays animations of one SkeletonData on tracks. Each track has a current
// entry and a queue; higher tracks apply over lower ones. A new animation on a
// busy track fades in over the mix duration (crossfade from the old one).
// Update(dt) advances time and fires events and completions; Apply writes the
// pose. Handlers run after the state has finished its own bookkeeping, and may
// do anything: set another animation, clear the tracks, destroy the figure
// (the state notices and stops touching itself).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/SkeletonData.h"

namespace engine {

class Skeleton;

/// One animation playing (or queued) on a track.
struct TrackEntry {
  std::string animationName;
  int trackIndex = 0;
  bool loop = false;
  /// Seconds after the previous entry started before this queued one takes over.
  double delay = 0;
  /// Seconds this entry has played (counts on past the end of a one-shot). A double, as every
  /// crossing test reads it: a float would round each step away after a day of play.
  double trackTime = 0;
  /// Crossfade from mixingFrom over mixDuration seconds; mixTime seconds of it done.
  float mixDuration = 0, mixTime = 0;
  /// Speed of this entry (1 = as keyed).
  float timeScale = 1;
  /// Completions fired so far (one per loop end, one for a one-shot's end).
  int completions = 0;
  const AnimationData* animation = nullptr;
  std::shared_ptr<TrackEntry> mixingFrom;  // the entry fading out, or nullptr
  /// Replaced by SetAnimation or cleared: its events and completions still pending are dropped.
  bool ended = false;

  /// Length of one pass of the animation.
  float Duration() const { return animation ? animation->duration : 0; }
  /// Time within the animation: wrapped for a loop, held at the end for a one-shot.
  float AnimationTime() const;
  /// Weight of this entry over the one it mixes from (1 when not mixing).
  float MixWeight() const;
  /// Whether a one-shot has reached its end (or a loop its first end).
  bool IsComplete() const { return completions > 0; }
};

/// Tracks of animations over one skeleton's data.
class AnimationState {
 public:
  /// Called at every loop end and at a one-shot's end.
  using CompleteHandler = std::function<void(TrackEntry&)>;
  /// Called when playback crosses an event key.
  using EventHandler = std::function<void(TrackEntry&, const EventKey&)>;
  /// Most tracks a state keeps (a higher index is refused with an error).
  static constexpr int kMaxTracks = 16;

  /// A state over data (nullptr: every animation is unknown).
  explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr);
  ~AnimationState();
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  /// Replaces the data; every track empties, handlers and mixes stay.
  void SetData(std::shared_ptr<const SkeletonData> data);
  /// The data animated, or nullptr.
  const std::shared_ptr<const SkeletonData>& Data() const { return data; }

  /// Plays name on track now, dropping the queue; crossfades from the current entry over its mix.
  /// An unknown or empty name empties the track (setup pose) and returns nullptr; an unknown one
  /// is logged once per skeleton and name.
  TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
  /// Queues name after the track's last entry: it starts delay seconds after that one started;
  /// a delay <= 0 counts from that entry's end less the mix (0: right at its end). An empty track plays
  /// it after delay. Unknown or empty name: nothing queued, nullptr.
  TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay);
  /// Crossfade seconds from one animation to another (default: defaultMix).
  void SetMix(const std::string& from, const std::string& to, float seconds);
  /// The crossfade seconds from one animation to another.
  float GetMix(const std::string& from, const std::string& to) const;
  float defaultMix = 0;
  /// Speed of every track (1 = as keyed).
  float timeScale = 1;

  /// The entry playing on track, or nullptr.
  TrackEntry* GetCurrent(int track);
  /// Empties every track and queue (setup pose); no completion fires.
  void ClearTracks();
  /// Empties one track and its queue.
  void ClearTrack(int track);
  /// Number of tracks that may hold entries (highest used index + 1).
  int TrackCount() const { return static_cast<int>(tracks.size()); }

  /// Advances every track by dt seconds, starting queued entries, then fires events and completions.
  void Update(float dt);
  /// Writes the tracks' pose into skeleton (which must be over the same data): bones and slots from
  /// the setup pose, then each track in order. World transforms are left to the caller.
  void Apply(Skeleton& skeleton) const;

  /// Subscribes to completions; returns an id for Unsubscribe.
  int OnComplete(CompleteHandler handler);
  /// Subscribes to events; returns an id for Unsubscribe.
  int OnEvent(EventHandler handler);
  /// Ends a subscription (safe from inside a handler); false for an unknown id.
  bool Unsubscribe(int id);
  /// Ends every subscription.
  void ClearHandlers();

 private:
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::vector<std::shared_ptr<TrackEntry>> queue;
  };
  struct Pending {
    std::shared_ptr<TrackEntry> entry;
    const EventKey* event = nullptr;  // nullptr: a completion
  };
  Track* TrackAt(int track, bool create);
  std::shared_ptr<TrackEntry> MakeEntry(int track, const AnimationData* anim, bool loop);
  void Start(Track& t, std::shared_ptr<TrackEntry> entry);
  // Moves the track's current entry on by dt, gathering what it crosses into out.
  [[gnu::always_inline]] inline void Advance(Track& t, float dt, std::vector<Pending>& out);
  // Advance over a pass end, a one-shot or a zero-length animation (last and now: its times).
  [[gnu::noinline]] void AdvanceAcross(Track& t, double last, double now, std::vector<Pending>& out);
  [[gnu::noinline]] static void Report(std::vector<Pending>& out, const std::shared_ptr<TrackEntry>& entry,
                                       const EventKey* event);
  // Reports pending to the handlers; false once a handler has destroyed this state.
  bool Dispatch(std::vector<Pending>& pending);
  static void End(Track& t);

  std::shared_ptr<const SkeletonData> data;
  std::vector<Track> tracks;
  std::map<std::pair<std::string, std::string>, float> mixes;
  std::vector<std::pair<int, CompleteHandler>> completeHandlers;
  std::vector<std::pair<int, EventHandler>> eventHandlers;
  int nextHandlerId = 1;
  std::vector<std::string> warned;    // unknown names already logged
  std::vector<Pending> pendingStore;  // kept between updates so reporting allocates nothing
  std::shared_ptr<bool> alive;        // false once destroyed; handlers check it
};

}  // namespace engine
