/*
 * Builds tweens for nodes and hands them to the manager. Simple values go through To, with a
 * getter for the start value and a setter for each step; rotations and paths need more than a
 * start and an end, so they build their own Tween around state that startup fills and apply reads.
 * The closures keep a handle, not the node pointer, and look the node up at each call, because it
 * can be destroyed while the tween exists.
 */
#include "platform/tween/Tweens.h"

#include <cmath>

#include "platform/log/Log.h"

namespace engine {
namespace {

// The angles of every ancestor added up: the node's turn on screen, for 2D turns about z.
Vec3 ParentRotation(const Node* node) {
  // The node's own angle is left out: below a parent at 30 and a grandparent at 15 the sum is 45,
  // which callers add to or take off the local angle.
  Vec3 sum;
  for (const Node* p = node->Parent(); p; p = p->Parent()) sum = sum + p->LocalRotation();
  return sum;
}

// The change from `from` to `to` on one axis by the shorter way round (-180 to 180).
float ShortestTurn(float from, float to) {
  // fmod keeps the sign of the difference and leaves it between -360 and 360, so one correction is
  // enough: from 350 to 10 gives -340, then 20.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

}  // namespace

TweenPtr Tweens::Start(TweenPtr t) {
  TweenManager::Get().Add(t);
  return t;
}

TweenPtr Tweens::Inert(const char* where) {
  Log::Error(std::string(where) + ": no target (null or destroyed); the tween does nothing");
  // A real tween is returned so that chained settings still work; being killed, it never runs, and
  // a sequence refuses to hold it.
  auto t = std::make_shared<Tween>(0, nullptr, nullptr);
  t->Kill(false);
  return t;
}

TweenPtr Tweens::Move(Node* node, Vec3 end, float duration) {
  if (!node) return Inert("Tweens::Move");
  Handle<Node> h = node->Self();
  return To<Vec3>(
      Handle<Object>(h),
      [h] {
        Node* n = h.Get();
        return n ? n->WorldPosition() : Vec3{};
      },
      [h](Vec3 v) {
        if (Node* n = h.Get()) n->SetWorldPosition(v);
      },
      end, duration);
}

TweenPtr Tweens::MoveLocal(Node* node, Vec3 end, float duration) {
  if (!node) return Inert("Tweens::MoveLocal");
  Handle<Node> h = node->Self();
  return To<Vec3>(
      Handle<Object>(h),
      [h] {
        Node* n = h.Get();
        return n ? n->LocalPosition() : Vec3{};
      },
      [h](Vec3 v) {
        if (Node* n = h.Get()) n->SetLocalPosition(v);
      },
      end, duration);
}

TweenPtr Tweens::Scale(Node* node, Vec3 end, float duration) {
  if (!node) return Inert("Tweens::Scale");
  Handle<Node> h = node->Self();
  return To<Vec3>(
      Handle<Object>(h),
      [h] {
        Node* n = h.Get();
        return n ? n->LocalScale() : Vec3{};
      },
      [h](Vec3 v) {
        if (Node* n = h.Get()) n->SetLocalScale(v);
      },
      end, duration);
}

TweenPtr Tweens::Scale(Node* node, float end, float duration) {
  return Scale(node, Vec3{end, end, end}, duration);
}

TweenPtr Tweens::Rotate(Node* node, Vec3 end, float duration, RotateMode mode) {
  return RotateTween(node, "Tweens::Rotate", true, end, duration, mode);
}

TweenPtr Tweens::RotateLocal(Node* node, Vec3 end, float duration, RotateMode mode) {
  return RotateTween(node, "Tweens::RotateLocal", false, end, duration, mode);
}

TweenPtr Tweens::RotateTween(Node* node, const char* where, bool world, Vec3 end, float duration, RotateMode mode) {
  if (!node) return Inert(where);
  Handle<Node> h = node->Self();
  struct Span {
    Vec3 from, by;
  };
  // Startup and apply are separate closures, so they share the angles through a pointer; a
  // captured copy would not see what startup wrote.
  auto span = std::make_shared<Span>();
  auto t = std::make_shared<Tween>(
      duration,
      [h, span, world, end, mode] {
        Node* n = h.Get();
        if (!n) return;
        span->from = world ? n->LocalRotation() + ParentRotation(n) : n->LocalRotation();
        Vec3 by = end - span->from;
        // From 350 to 10, Fast goes up by 20 towards 370, while FastBeyond360 keeps the plain
        // difference and turns back by 340.
        if (mode == RotateMode::Fast)
          by = {ShortestTurn(span->from.x, end.x), ShortestTurn(span->from.y, end.y),
                ShortestTurn(span->from.z, end.z)};
        span->by = by;
      },
      [h, span, world, end](float eased) {
        Node* n = h.Get();
        if (!n) return;
        // The last frame lands on the angle as given (the shortest way may end on an equal one).
        Vec3 r = eased == 1.0f ? end : span->from + span->by * eased;
        // The ancestors' turn is summed afresh on each write, so the world angle holds while a
        // parent rotates: 90 under a parent at 30 is written as 60.
        n->SetLocalRotation(world ? r - ParentRotation(n) : r);
      });
  t->SetTarget(Handle<Object>(h));
  return Start(t);
}

TweenPtr Tweens::Path(Node* node, std::vector<Vec3> points, float duration, PathType type, int resolution) {
  return PathTween(node, "Tweens::Path", true, std::move(points), duration, type, resolution);
}

TweenPtr Tweens::LocalPath(Node* node, std::vector<Vec3> points, float duration, PathType type, int resolution) {
  return PathTween(node, "Tweens::LocalPath", false, std::move(points), duration, type, resolution);
}

TweenPtr Tweens::PathTween(Node* node, const char* where, bool world, std::vector<Vec3> points, float duration,
                           PathType type, int resolution) {
  if (!node) return Inert(where);
  // Only logged: the tween still lasts its duration and runs its completion.
  if (points.empty()) Log::Error(std::string(where) + ": no points; the node stays where it is");
  Handle<Node> h = node->Self();
  // The curve needs the node's position at the start, so startup makes it and the inner pointer is
  // null until then. The outer pointer is shared because std::function requires closures that can
  // be copied.
  auto curve = std::make_shared<std::unique_ptr<PathCurve>>();
  auto t = std::make_shared<Tween>(
      duration,
      [h, curve, world, points = std::move(points), type, resolution] {
        Node* n = h.Get();
        if (!n) return;
        // The path starts where the node is when the tween begins.
        std::vector<Vec3> all;
        all.reserve(points.size() + 1);
        all.push_back(world ? n->WorldPosition() : n->LocalPosition());
        all.insert(all.end(), points.begin(), points.end());
        *curve = std::make_unique<PathCurve>(std::move(all), type, resolution);
      },
      [h, curve, world](float eased) {
        Node* n = h.Get();
        if (!n || !*curve) return;
        Vec3 p = (*curve)->At(eased);
        if (world)
          n->SetWorldPosition(p);
        else
          n->SetLocalPosition(p);
      });
  t->SetTarget(Handle<Object>(h));
  return Start(t);
}

TweenPtr Tweens::ColorProperty(Handle<Object> owner, std::function<Color()> get, std::function<void(Color)> set,
                               Color end, float duration) {
  // Only the owner's death ends this tween, so a get or set that reaches some other object has to
  // cope with that one being gone.
  return To<Color>(std::move(owner), std::move(get), std::move(set), end, duration);
}

SequencePtr Tweens::NewSequence() {
  auto s = std::make_shared<Sequence>();
  // An empty sequence has no length: a step before anything is added finishes it at once, and
  // Place then refuses further tweens.
  TweenManager::Get().Add(s);
  return s;
}

int Tweens::Kill(const Object* target, bool complete) {
  return TweenManager::Get().Kill(target, complete);
}

bool Tweens::IsTweening(const Object* target) {
  return TweenManager::Get().IsTweening(target);
}

}  // namespace engine
