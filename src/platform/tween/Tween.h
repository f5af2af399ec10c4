#pragma once
// One animation on the game clock (or on real time, SetUnscaled). A tween waits out its delay, then on its
// first step reads its start value (so a tween queued in a sequence starts
// from wherever the value is when its turn comes), then moves the value
// towards its end along its ease, once or in loops. It belongs to a target
// object: when the target is destroyed the tween ends without its completion
// action; Kill(target) stops it on purpose.
//
// Tweens are shared objects; the manager keeps the running ones alive, a
// sequence keeps the ones it holds.
#include <functional>
#include <memory>

#include "platform/core/Handle.h"
#include "platform/tween/Ease.h"

namespace engine {

class Tween;
/// Shared pointer every tween is handled through.
using TweenPtr = std::shared_ptr<Tween>;

/// What happens when one loop ends: start again from the start, or run back.
enum class LoopType { Restart, Yoyo };

/// A timed change of one value (or, for a sequence, of several tweens).
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  /// Reads the start value when the tween begins.
  using Startup = std::function<void()>;
  /// Writes the value for an eased share from 0 (start) to 1 (end).
  using Apply = std::function<void(float eased)>;

  /// A tween of `duration` seconds (negative counts as 0) driven by the two actions; make it with std::make_shared.
  Tween(float duration, Startup startup, Apply apply);
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  /// Sets the ease (new tweens take the manager's default).
  TweenPtr SetEase(Ease e);
  /// Waits this many seconds before starting (once, not per loop).
  TweenPtr SetDelay(float seconds);
  /// Plays `loops` times in all (-1: forever; 0 counts as 1).
  TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
  /// Action run once when the tween reaches its end (never when it is killed or its target dies).
  TweenPtr OnComplete(std::function<void()> action);
  /// The object the tween belongs to; Kill(target) finds it by this.
  TweenPtr SetTarget(Handle<Object> target);
  /// A second object the tween needs (a component its value lives on); its death ends the tween too.
  TweenPtr SetGuard(Handle<Object> guard);
  /// Runs the tween on real time: unaffected by the time scale and by the frame-time cap.
  /// A sequence's flag drives the tweens it holds; theirs is not read.
  TweenPtr SetUnscaled(bool on = true);
  /// Whether the tween runs on real time.
  bool IsUnscaled() const { return unscaled; }

  /// Stops the tween; with complete it first jumps to the end and runs the completion action.
  void Kill(bool complete = false);
  /// Whether the tween is still running (neither finished nor killed).
  bool IsActive() const { return state == State::Running; }
  /// Whether the tween reached its end (or was killed with complete).
  bool IsComplete() const { return state == State::Completed; }
  /// Whether the tween's target (and guard) are alive; a tween without a target always is.
  virtual bool TargetsAlive() const;
  /// Whether the tween belongs to the object (for a sequence: it or any tween inside).
  virtual bool BelongsTo(const Object* object) const;

  /// Seconds of one loop.
  double Duration() const { return duration; }
  /// Seconds before the tween starts.
  double Delay() const { return delay; }
  /// Number of loops (-1: forever).
  int Loops() const { return loops; }
  /// The ease in use.
  Ease GetEase() const { return ease; }
  /// Whether the tween has begun (its delay is over and its start value read).
  bool Started() const { return started; }
  /// Seconds played so far, delay included.
  double Elapsed() const { return position; }
  /// Delay plus every loop; infinity for endless loops.
  double Span() const;

  // Engine use: driven by the manager or by the sequence that holds the tween.
  /// Moves the clock on by dt seconds and finishes the tween when it reaches its end.
  void Advance(double dt);
  /// Shows the tween at `at` seconds (delay included), without finishing it.
  void Seek(double at);
  /// Runs the completion action (once).
  void FireComplete();
  /// Whether a sequence holds the tween (the manager then leaves it alone).
  bool IsNested() const { return nested; }
  /// Marks the tween as held by a sequence.
  void SetNested() { nested = true; }

 protected:
  /// Reads the start value; a sequence has none.
  virtual void Begin();
  /// Writes the value for the eased share.
  virtual void Show(double eased);
  /// Changes the length of one loop (sequences grow as tweens are added).
  void SetDuration(double seconds) { duration = seconds < 0 ? 0 : seconds; }
  /// Sets the ease without the chaining (usable in constructors).
  void UseEase(Ease e) { ease = e; }

 private:
  enum class State { Running, Completed, Killed };
  // Writes the value for a moment of the tween; at or past the end, the end value.
  void Render(double at);

  double duration = 0;
  double delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease;
  double position = 0;
  bool started = false;
  bool nested = false;
  bool unscaled = false;
  bool completionRan = false;
  State state = State::Running;
  bool hasTarget = false;
  bool hasGuard = false;
  Handle<Object> target;
  Handle<Object> guard;
  Startup startup;
  Apply apply;
  std::function<void()> onComplete;
};

}  // namespace engine
