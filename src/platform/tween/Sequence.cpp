/*
 * Plays tweens on one timeline by seeking each held tween to its own local second. Place records a
 * start time and stretches the duration to cover the tween; the base class turns clock time into
 * an eased share, and Show turns that share back into a timeline second. Tweens have to be placed
 * before playing starts, since a share means a different second once the duration changes.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace engine {

Sequence::Sequence() : Tween(0, nullptr, nullptr) {
  UseEase(Ease::Linear);
}

bool Sequence::Place(double at, const TweenPtr& tween, const char* how) {
  if (!tween) {
    Log::Error(std::string("Sequence::") + how + ": no tween given");
    return false;
  }
  if (tween.get() == this || tween->IsNested() || !tween->IsActive()) {
    Log::Error(std::string("Sequence::") + how + ": the tween is this sequence, already held or finished");
    return false;
  }
  if (Started()) {
    Log::Error(std::string("Sequence::") + how + ": the sequence is already playing");
    return false;
  }
  if (std::isinf(tween->Span())) {
    // A timeline needs an end; an endless tween plays once inside it.
    Log::Error(std::string("Sequence::") + how + ": endless loops play once inside a sequence");
    tween->SetLoops(1, LoopType::Restart);
  }
  tween->SetNested();
  items.push_back({at, tween});
  // Insert moves this too, while AppendInterval leaves it alone. With 3 s filled, appending a 2 s
  // tween gives start 3 and length 5; joining a 4 s one then starts at 3 as well and gives length
  // 7.
  lastStart = at;
  SetDuration(std::max(Duration(), at + tween->Span()));
  return true;
}

SequencePtr Sequence::Append(TweenPtr tween) {
  Place(Duration(), tween, "Append");
  return std::static_pointer_cast<Sequence>(shared_from_this());
}

SequencePtr Sequence::Join(TweenPtr tween) {
  Place(lastStart, tween, "Join");
  return std::static_pointer_cast<Sequence>(shared_from_this());
}

SequencePtr Sequence::Insert(float at, TweenPtr tween) {
  Place(at > 0 ? at : 0, tween, "Insert");
  return std::static_pointer_cast<Sequence>(shared_from_this());
}

SequencePtr Sequence::AppendInterval(float seconds) {
  if (seconds > 0 && !Started()) SetDuration(Duration() + seconds);
  return std::static_pointer_cast<Sequence>(shared_from_this());
}

bool Sequence::TargetsAlive() const {
  if (!Tween::TargetsAlive()) return false;
  return std::all_of(items.begin(), items.end(), [](const Item& i) { return i.tween->TargetsAlive(); });
}

bool Sequence::BelongsTo(const Object* object) const {
  if (Tween::BelongsTo(object)) return true;
  return std::any_of(items.begin(), items.end(), [object](const Item& i) { return i.tween->BelongsTo(object); });
}

void Sequence::Show(double eased) {
  double at = eased * Duration();
  bool back = at < playhead;
  playhead = at;
  // The return run of a yoyo loop also comes through here, step by step.
  if (back) {
    // A new loop: rewind the later tweens first, so that tweens of the same
    // value end up at the earliest one's start.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      Item& item = *it;
      double local = at - item.start;
      if (local >= item.tween->Span() - 1e-6) continue;
      item.finished = false;
      // Seek would make a tween that has not begun read its start value too early, so those still
      // ahead are skipped.
      if (local >= 0 || item.tween->Started()) item.tween->Seek(std::max(local, 0.0));
    }
    return;
  }
  // Forward: tweens not yet due and tweens already finished are left alone.
  for (auto& item : items) {
    double local = at - item.start;
    if (local < 0 || item.finished) continue;
    double span = item.tween->Span();
    item.tween->Seek(std::min(local, span));
    if (local >= span - 1e-6) {
      item.finished = true;
      // A step that jumps over a whole tween still shows its end and runs its completion; on later
      // loops FireComplete does nothing.
      item.tween->FireComplete();
    }
  }
}

}  // namespace engine
