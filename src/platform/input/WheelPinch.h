#pragma once
// The mouse wheel as a two-finger pinch. Camera code written for phones reads
// the distance between two touches and zooms by how it changes from one frame
// to the next, starting over whenever the touch count is not two. So a wheel
// tick becomes a pair of touches around the pointer: they go down at a fixed
// distance (the reader takes that as its starting distance), move apart or
// together by the tick's amount on the next frame, stay while more ticks come,
// and lift after a short idle spell. When a long zoom-out runs the fingers
// into each other the pair lifts, stays away for one frame so that the reader
// starts over, and comes back at the starting distance with the rest.
#include "platform/core/Math.h"
#include "platform/input/Touch.h"

namespace engine {

/// The pair of simulated touches a turned wheel or an injected pinch makes.
class WheelPinch {
 public:
  /// fingerIds of the two simulated touches (far above any real finger's).
  static constexpr int kFirstFinger = 1000;
  /// Distance between the fingers when the pair goes down, in screen pixels.
  static constexpr float kStartDistance = 300;
  /// The fingers never come closer than this.
  static constexpr float kMinDistance = 30;
  /// Frames without a tick after which the pair lifts.
  static constexpr int kIdleFrames = 10;

  /// A pinch of d pixels (positive spreads) around center, arriving this frame.
  void Add(float d, Vec2 center);
  /// Ages the pair by one frame and applies amounts that had to wait.
  void BeginFrame();
  /// 2 while the pair is down, else 0.
  int Count() const { return active ? 2 : 0; }
  /// One of the two touches (index 0 or 1).
  Touch Get(int index) const;
  /// Whether a fingerId belongs to the pair.
  static bool Owns(int fingerId) { return fingerId == kFirstFinger || fingerId == kFirstFinger + 1; }
  /// The point the pair is centred on.
  Vec2 Center() const { return center; }
  /// Lifts the pair and forgets everything.
  void Reset() { *this = WheelPinch(); }

 private:
  void Start(Vec2 c);
  void Apply(float d);

  bool active = false;
  bool restart = false;         // a new pair follows this one
  bool waitingRestart = false;  // the frame between two pairs
  TouchPhase phase = TouchPhase::Began;
  float distance = kStartDistance;
  float frameDistance = kStartDistance;  // distance at the start of the frame, for deltaPosition
  float pending = 0;                     // amount still to apply
  int idle = 0;
  Vec2 center;
};

}  // namespace engine
