#pragma once
// A sequence plays tweens on one timeline: Append puts a tween after
// everything so far, Join starts it together with the last appended (or
// joined) one, Insert at a given second. The sequence is itself a tween: it
// has a delay, loops, an ease over its whole timeline (Linear unless set) and a
// completion action, and it runs in the manager while the tweens it holds do not.
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace engine {

class Sequence;
/// Shared pointer sequences are handled through.
using SequencePtr = std::shared_ptr<Sequence>;

/// Tweens laid out on one timeline.
class Sequence : public Tween {
 public:
  /// An empty sequence; make it with std::make_shared (or Tweens::NewSequence).
  Sequence();

  /// Adds the tween after everything already in the sequence.
  SequencePtr Append(TweenPtr tween);
  /// Adds the tween at the start time of the last appended or joined tween.
  SequencePtr Join(TweenPtr tween);
  /// Adds the tween at `at` seconds from the sequence's start.
  SequencePtr Insert(float at, TweenPtr tween);
  /// Adds an empty stretch of time at the end.
  SequencePtr AppendInterval(float seconds);
  /// Number of tweens held.
  int Count() const { return static_cast<int>(items.size()); }

  /// Alive while the sequence's own target and every held tween's targets are.
  bool TargetsAlive() const override;
  /// The sequence's own target or any held tween's.
  bool BelongsTo(const Object* object) const override;

 protected:
  void Show(double eased) override;

 private:
  struct Item {
    double start;
    TweenPtr tween;
    bool finished = false;  // its completion ran in the current pass
  };
  // Adds a tween at a start time; false (logged) when it cannot be held.
  bool Place(double at, const TweenPtr& tween, const char* how);

  std::vector<Item> items;
  double lastStart = 0;  // where Join puts a tween
  double playhead = 0;   // timeline second last shown
};

}  // namespace engine
