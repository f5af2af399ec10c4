#include "platform/anim/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

#include "platform/anim/Skeleton.h"
#include "platform/log/Log.h"

namespace engine {

namespace {

// Most loop ends one Update reports; a huge step over a short loop does not fire without bound.
constexpr long long kMaxLoopsPerUpdate = 1000;
// Below this many passes a pass number fits a long long with room to spare.
constexpr double kLargestQuickPass = 4e18;

// Logs an unknown animation once per skeleton file and name, however many figures ask for it.
void WarnUnknown(const SkeletonData* data, const std::string& name) {
  static std::mutex m;
  static std::set<std::string> seen;
  std::string origin = data ? data->origin : std::string("(no skeleton)");
  std::lock_guard<std::mutex> lock(m);
  if (seen.size() > 10000) return;
  if (seen.insert(origin + "\n" + name).second)
    Log::Error("Skeleton " + origin + ": no animation \"" + name + "\"; the track shows the setup pose");
}

// The index of the key in force at time t: the last whose time is <= t (0 before the first).
template <class K>
size_t KeyAt(const std::vector<K>& keys, float t) {
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const K& k) { return v < k.time; });
  return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

// The fraction of the way from key i to key i + 1 at time t (0 when stepped or past the last key).
template <class K>
float Fraction(const std::vector<K>& keys, size_t i, float t) {
  if (i + 1 >= keys.size() || keys[i].curve == KeyCurve::Stepped) return 0;
  float span = keys[i + 1].time - keys[i].time;
  if (span <= 0) return 0;
  return std::clamp((t - keys[i].time) / span, 0.0f, 1.0f);
}

float Lerp(float a, float b, float f) {
  return a + (b - a) * f;
}

// Rotation mixes take the shorter way round.
float LerpAngle(float a, float b, float f) {
  float d = std::fmod(b - a, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return a + d * f;
}

// Writes one animation at time t over the pose, fully.
void Write(const AnimationData& anim, float t, const SkeletonData& data, Skeleton& sk) {
  for (const BoneTimeline& tl : anim.bones) {
    BonePose& p = sk.bones[static_cast<size_t>(tl.bone)];
    const BoneData& setup = data.bones[static_cast<size_t>(tl.bone)];
    if (!tl.rotate.empty()) {
      size_t i = KeyAt(tl.rotate, t);
      float f = Fraction(tl.rotate, i, t);
      float angle = f > 0 ? Lerp(tl.rotate[i].angle, tl.rotate[i + 1].angle, f) : tl.rotate[i].angle;
      p.rotation = setup.rotation + angle;
    }
    if (!tl.translate.empty()) {
      size_t i = KeyAt(tl.translate, t);
      float f = Fraction(tl.translate, i, t);
      const Vec2Key& k = tl.translate[i];
      const Vec2Key& n = f > 0 ? tl.translate[i + 1] : k;
      p.x = setup.x + Lerp(k.x, n.x, f);
      p.y = setup.y + Lerp(k.y, n.y, f);
    }
    if (!tl.scale.empty()) {
      size_t i = KeyAt(tl.scale, t);
      float f = Fraction(tl.scale, i, t);
      const Vec2Key& k = tl.scale[i];
      const Vec2Key& n = f > 0 ? tl.scale[i + 1] : k;
      p.scaleX = setup.scaleX * Lerp(k.x, n.x, f);
      p.scaleY = setup.scaleY * Lerp(k.y, n.y, f);
    }
  }
  for (const SlotTimeline& tl : anim.slots) {
    SlotPose& s = sk.slots[static_cast<size_t>(tl.slot)];
    if (!tl.attachment.empty()) {
      const AttachmentKey& k = tl.attachment[KeyAt(tl.attachment, t)];
      s.attachment = k.name.empty() ? nullptr : sk.FindAttachment(tl.slot, k.name);
    }
    if (!tl.color.empty()) {
      size_t i = KeyAt(tl.color, t);
      float f = Fraction(tl.color, i, t);
      s.color = f > 0 ? Color::Lerp(tl.color[i].color, tl.color[i + 1].color, f) : tl.color[i].color;
    }
  }
}

// Writes an entry over the pose, crossfading from the entry it mixes from.
void ApplyEntry(const TrackEntry& e, const SkeletonData& data, Skeleton& sk) {
  float w = e.MixWeight();
  if (!e.mixingFrom || w >= 1) {
    if (e.animation) Write(*e.animation, e.AnimationTime(), data, sk);
    return;
  }
  std::vector<BonePose> base = sk.bones;
  std::vector<SlotPose> baseSlots = sk.slots;
  ApplyEntry(*e.mixingFrom, data, sk);
  std::vector<BonePose> from = sk.bones;
  std::vector<SlotPose> fromSlots = sk.slots;
  sk.bones = std::move(base);
  // Attachments the new animation does not key stay as the old one left them.
  for (size_t i = 0; i < sk.slots.size(); ++i) sk.slots[i] = {fromSlots[i].attachment, baseSlots[i].color};
  if (e.animation) Write(*e.animation, e.AnimationTime(), data, sk);
  for (size_t i = 0; i < sk.bones.size(); ++i) {
    BonePose& to = sk.bones[i];
    const BonePose& f = from[i];
    to = {Lerp(f.x, to.x, w), Lerp(f.y, to.y, w), LerpAngle(f.rotation, to.rotation, w), Lerp(f.scaleX, to.scaleX, w),
          Lerp(f.scaleY, to.scaleY, w)};
  }
  for (size_t i = 0; i < sk.slots.size(); ++i)
    sk.slots[i].color = Color::Lerp(fromSlots[i].color, sk.slots[i].color, w);
}

}  // namespace

float TrackEntry::AnimationTime() const {
  const double d = Duration();
  if (d <= 0) return 0;
  if (loop) return static_cast<float>(std::fmod(trackTime, d));
  return static_cast<float>(std::min(trackTime, d));
}

float TrackEntry::MixWeight() const {
  if (!mixingFrom || mixDuration <= 0) return 1;
  return std::clamp(mixTime / mixDuration, 0.0f, 1.0f);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> d)
    : data(std::move(d)), alive(std::make_shared<bool>(true)) {}

AnimationState::~AnimationState() {
  *alive = false;
}

void AnimationState::End(Track& t) {
  if (t.current) t.current->ended = true;
  for (auto& q : t.queue) q->ended = true;
}

void AnimationState::SetData(std::shared_ptr<const SkeletonData> d) {
  data = std::move(d);
  ClearTracks();
}

AnimationState::Track* AnimationState::TrackAt(int track, bool create) {
  if (track < 0 || track >= kMaxTracks) {
    Log::Error("AnimationState: track " + std::to_string(track) + " is outside 0.." + std::to_string(kMaxTracks - 1));
    return nullptr;
  }
  if (track >= static_cast<int>(tracks.size())) {
    if (!create) return nullptr;
    tracks.resize(static_cast<size_t>(track) + 1);
  }
  return &tracks[static_cast<size_t>(track)];
}

std::shared_ptr<TrackEntry> AnimationState::MakeEntry(int track, const AnimationData* anim, bool loop) {
  auto e = std::make_shared<TrackEntry>();
  e->animationName = anim->name;
  e->trackIndex = track;
  e->loop = loop;
  e->animation = anim;
  return e;
}

void AnimationState::Start(Track& t, std::shared_ptr<TrackEntry> entry) {
  if (t.current && t.current->animation) {
    float mix = GetMix(t.current->animationName, entry->animationName);
    if (mix > 0) {
      entry->mixingFrom = t.current;
      entry->mixDuration = mix;
      entry->mixTime = 0;
      // An interrupted crossfade lets go of the older animation at once.
      t.current->mixingFrom = nullptr;
    }
  }
  t.current = std::move(entry);
}

TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
  Track* t = TrackAt(track, true);
  if (!t) return nullptr;
  End(*t);
  t->queue.clear();
  const AnimationData* anim = data && !name.empty() ? data->FindAnimation(name) : nullptr;
  if (!anim) {
    if (!name.empty()) WarnUnknown(data.get(), name);
    t->current = nullptr;
    return nullptr;
  }
  Start(*t, MakeEntry(track, anim, loop));
  return t->current.get();
}

TrackEntry* AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
  const AnimationData* anim = data && !name.empty() ? data->FindAnimation(name) : nullptr;
  if (!anim) {
    if (!name.empty()) WarnUnknown(data.get(), name);
    return nullptr;
  }
  Track* t = TrackAt(track, true);
  if (!t) return nullptr;
  if (!std::isfinite(delay)) delay = 0;
  auto entry = MakeEntry(track, anim, loop);
  TrackEntry* last = !t->queue.empty() ? t->queue.back().get() : t->current.get();
  double wait = delay;
  if (!last) {
    entry->delay = std::max(wait, 0.0);
    if (entry->delay <= 0) {
      Start(*t, entry);
    } else {
      t->queue.push_back(entry);
    }
    return entry.get();
  }
  if (wait <= 0) {
    const double d = last->Duration();
    if (last->loop && d > 0)
      wait += d * (1 + std::floor(last->trackTime / d));
    else
      wait += std::max(d, last->trackTime);
    wait -= GetMix(last->animationName, name);
  }
  entry->delay = std::max(wait, 0.0);
  t->queue.push_back(entry);
  return entry.get();
}

void AnimationState::SetMix(const std::string& from, const std::string& to, float seconds) {
  mixes[{from, to}] = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
}

float AnimationState::GetMix(const std::string& from, const std::string& to) const {
  // Most states set no mix: skip building the key.
  if (mixes.empty()) return std::max(defaultMix, 0.0f);
  auto it = mixes.find({from, to});
  return it != mixes.end() ? it->second : std::max(defaultMix, 0.0f);
}

TrackEntry* AnimationState::GetCurrent(int track) {
  if (track < 0 || track >= static_cast<int>(tracks.size())) return nullptr;
  return tracks[static_cast<size_t>(track)].current.get();
}

void AnimationState::ClearTracks() {
  for (Track& t : tracks) End(t);
  tracks.clear();
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || track >= static_cast<int>(tracks.size())) return;
  End(tracks[static_cast<size_t>(track)]);
  tracks[static_cast<size_t>(track)] = Track{};
}

void AnimationState::Advance(Track& t, float dt, std::vector<Pending>& out) {
  // Runs without handlers, so t.current stays this entry; a report holds it only when one is made.
  TrackEntry& e = *t.current;
  const AnimationData* anim = e.animation;
  const double last = e.trackTime;
  const double now = last + dt;
  e.trackTime = now;
  if (!anim) return;
  const double d = anim->duration;
  if (e.loop && d > 0) {
    // Most steps stay inside one pass of a loop: only the events crossed are reported. The pass
    // numbers are what AdvanceAcross would find (truncation is floor in this range).
    const double passLast = last / d, passNow = now / d;
    if (passLast >= 0 && passNow < kLargestQuickPass &&
        static_cast<long long>(passLast) == static_cast<long long>(passNow)) {
      const double start = static_cast<double>(static_cast<long long>(passLast)) * d;
      const double from = last - start, to = now - start;
      for (const EventKey& ev : anim->events)
        if (ev.time >= from && ev.time < to) Report(out, t.current, &ev);
      return;
    }
  }
  AdvanceAcross(t, last, now, out);
}

void AnimationState::Report(std::vector<Pending>& out, const std::shared_ptr<TrackEntry>& entry,
                            const EventKey* event) {
  out.push_back({entry, event});
}

void AnimationState::AdvanceAcross(Track& t, double last, double now, std::vector<Pending>& out) {
  TrackEntry& e = *t.current;
  const double d = e.animation->duration;
  const std::vector<EventKey>& events = e.animation->events;
  if (d <= 0) {
    // A zero-length animation ends on every step it loops, or once.
    if (e.loop || e.completions == 0) {
      ++e.completions;
      Report(out, t.current, nullptr);
    }
    return;
  }
  auto fire = [&](double from, double to, bool closedEnd) {
    for (const EventKey& ev : events)
      if (ev.time >= from && (ev.time < to || (closedEnd && ev.time <= to))) Report(out, t.current, &ev);
  };
  if (!e.loop) {
    if (last >= d) return;
    double end = std::min(now, d);
    fire(last, end, now >= d);
    if (now >= d) {
      ++e.completions;
      Report(out, t.current, nullptr);
    }
    return;
  }
  long long firstLoop = static_cast<long long>(std::floor(last / d));
  long long nowLoop = static_cast<long long>(std::floor(now / d));
  long long ends = std::min(nowLoop - firstLoop, kMaxLoopsPerUpdate);
  for (long long k = 0; k <= ends && k < kMaxLoopsPerUpdate; ++k) {
    double from = k == 0 ? last - static_cast<double>(firstLoop) * d : 0;
    bool full = k < nowLoop - firstLoop;
    double to = full ? d : now - static_cast<double>(nowLoop) * d;
    if (!events.empty()) fire(from, to, full);
    if (full) {
      ++e.completions;
      Report(out, t.current, nullptr);
    }
  }
}

void AnimationState::Update(float dt) {
  if (!std::isfinite(dt) || dt <= 0) return;
  dt *= timeScale;
  if (!std::isfinite(dt) || dt <= 0) return;
  // No handler runs until every track has moved, so the reports gather in the kept list.
  std::vector<Pending>& pending = pendingStore;
  for (size_t i = 0; i < tracks.size(); ++i) {
    Track& t = tracks[i];
    if (!t.current) {
      if (t.queue.empty()) continue;
      auto& next = t.queue.front();
      next->delay -= dt;
      if (next->delay > 0) continue;
      auto entry = next;
      t.queue.erase(t.queue.begin());
      Start(t, entry);
      continue;  // it plays from the next step
    }
    TrackEntry& cur = *t.current;
    float step = dt * cur.timeScale;
    if (std::isfinite(step) && step > 0) Advance(t, step, pending);
    if (cur.mixingFrom) {
      cur.mixingFrom->trackTime += dt * cur.mixingFrom->timeScale;
      cur.mixTime += dt;
      if (cur.mixTime >= cur.mixDuration) cur.mixingFrom = nullptr;
    }
    if (!t.queue.empty() && cur.trackTime >= t.queue.front()->delay) {
      auto entry = t.queue.front();
      t.queue.erase(t.queue.begin());
      Start(t, entry);
    }
  }
  if (pending.empty()) return;
  // Handlers may update this state again (which gathers into the kept list) or destroy it: they
  // walk a list of their own, handed back afterwards so that its room is kept.
  std::vector<Pending> reports;
  reports.swap(pending);
  if (!Dispatch(reports)) return;
  reports.clear();
  if (pendingStore.capacity() < reports.capacity()) pendingStore.swap(reports);
}

bool AnimationState::Dispatch(std::vector<Pending>& pending) {
  // Handlers may subscribe, unsubscribe, change the tracks or destroy this state; each call checks.
  // The entries reported point into the data: a handler that replaces it must not free it under them.
  std::shared_ptr<bool> token = alive;
  std::shared_ptr<const SkeletonData> keepData = data;
  auto completes = completeHandlers;
  auto events = eventHandlers;
  auto playing = [](const TrackEntry* e) { return !e->ended; };
  auto subscribed = [](const auto& list, int id) {
    return std::any_of(list.begin(), list.end(), [id](const auto& h) { return h.first == id; });
  };
  for (Pending& p : pending) {
    // An entry that was replaced or cleared by an earlier handler says nothing more.
    if (!playing(p.entry.get())) continue;
    if (p.event) {
      for (auto& [id, fn] : events) {
        if (!subscribed(eventHandlers, id) || !fn) continue;
        fn(*p.entry, *p.event);
        if (!*token) return false;
        if (!playing(p.entry.get())) break;
      }
    } else {
      for (auto& [id, fn] : completes) {
        if (!subscribed(completeHandlers, id) || !fn) continue;
        fn(*p.entry);
        if (!*token) return false;
        if (!playing(p.entry.get())) break;
      }
    }
  }
  return true;
}

int AnimationState::OnComplete(CompleteHandler handler) {
  int id = nextHandlerId++;
  completeHandlers.emplace_back(id, std::move(handler));
  return id;
}

int AnimationState::OnEvent(EventHandler handler) {
  int id = nextHandlerId++;
  eventHandlers.emplace_back(id, std::move(handler));
  return id;
}

bool AnimationState::Unsubscribe(int id) {
  auto drop = [id](auto& list) {
    auto it = std::find_if(list.begin(), list.end(), [id](const auto& h) { return h.first == id; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
  };
  return drop(completeHandlers) || drop(eventHandlers);
}

void AnimationState::ClearHandlers() {
  completeHandlers.clear();
  eventHandlers.clear();
}

void AnimationState::Apply(Skeleton& sk) const {
  sk.SetToSetupPose();
  if (!data) return;
  for (const Track& t : tracks)
    if (t.current) ApplyEntry(*t.current, *data, sk);
}

}  // namespace engine
