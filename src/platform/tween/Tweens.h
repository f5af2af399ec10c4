#pragma once
// Making tweens. Every factory starts the tween at once in the manager and
// returns it for further settings (ease, delay, loops, completion):
//   Tweens::Scale(node, {1, 1, 1}, 0.35f)->SetEase(Ease::OutQuart)->OnComplete(done);
// A tween reads its start value when it begins and writes through the node or
// component it belongs to; when that is destroyed the tween simply ends.
// A missing target logs and gives a tween that does nothing.
//
// The UI helpers are templates over the component type: any component with a
// Vec2 anchoredPosition (a RectTransform) or a Color color (a Graphic) fits.
// Anchored tweens belong to the rect's node, as position and scale tweens do,
// so Kill(node) stops them all; colour tweens belong to the graphic. A material
// colour tween takes any shared object with a Color color (a Material).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Node.h"
#include "platform/tween/PathCurve.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace engine {

/// How a rotation tween turns: the shortest way, or the full angle asked for (more than half a turn if so).
enum class RotateMode { Fast, FastBeyond360 };

// Interpolation of the tweenable value types; at 1 the end value itself, so a
// finished tween lands exactly on it.
namespace tweenlerp {
inline float Lerp(float a, float b, float t) {
  return t == 1 ? b : a + (b - a) * t;
}
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
  return t == 1 ? b : a + (b - a) * t;
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  return t == 1 ? b : Vec3::Lerp(a, b, t);
}
inline Color Lerp(Color a, Color b, float t) {
  return t == 1 ? b : Color::Lerp(a, b, t);
}
}  // namespace tweenlerp

/// Static factories of tweens and the shortcuts to the manager.
class Tweens {
 public:
  /// A tween of any value reached through a getter and a setter, owned by nothing.
  template <class T>
  static TweenPtr To(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    return Start(MakeValueTween<T>(std::move(get), std::move(set), end, duration));
  }
  /// The same, belonging to a target (a node or component); a target already gone gives a dead tween.
  template <class T>
  static TweenPtr To(Handle<Object> target, std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    if (!target) return Inert("Tweens::To");
    auto t = MakeValueTween<T>(std::move(get), std::move(set), end, duration);
    t->SetTarget(std::move(target));
    return Start(t);
  }

  /// World position.
  static TweenPtr Move(Node* node, Vec3 end, float duration);
  /// Local position.
  static TweenPtr MoveLocal(Node* node, Vec3 end, float duration);
  /// Local scale.
  static TweenPtr Scale(Node* node, Vec3 end, float duration);
  /// Local scale, the same on every axis.
  static TweenPtr Scale(Node* node, float end, float duration);
  /// World rotation (Euler degrees; the node's and its ancestors' angles added up, as for 2D turns about z).
  static TweenPtr Rotate(Node* node, Vec3 end, float duration, RotateMode mode = RotateMode::Fast);
  /// Local rotation (Euler degrees).
  static TweenPtr RotateLocal(Node* node, Vec3 end, float duration, RotateMode mode = RotateMode::Fast);
  /// World position along a path from where the node is through the points.
  static TweenPtr Path(Node* node, std::vector<Vec3> points, float duration, PathType type = PathType::Linear,
                       int resolution = 10);
  /// Local position along a path from where the node is through the points.
  static TweenPtr LocalPath(Node* node, std::vector<Vec3> points, float duration, PathType type = PathType::Linear,
                            int resolution = 10);

  /// Anchored position of a rect (a RectTransform).
  template <class R>
  static TweenPtr AnchorPos(R* rect, Vec2 end, float duration) {
    return AnchorTween<Vec2>(
        rect, "Tweens::AnchorPos", [](R& r) { return r.anchoredPosition; },
        [](R& r, Vec2 v) { r.anchoredPosition = v; }, end, duration);
  }
  /// Anchored x of a rect; y is left alone.
  template <class R>
  static TweenPtr AnchorPosX(R* rect, float end, float duration) {
    return AnchorTween<float>(
        rect, "Tweens::AnchorPosX", [](R& r) { return r.anchoredPosition.x; },
        [](R& r, float v) { r.anchoredPosition.x = v; }, end, duration);
  }
  /// Anchored y of a rect; x is left alone.
  template <class R>
  static TweenPtr AnchorPosY(R* rect, float end, float duration) {
    return AnchorTween<float>(
        rect, "Tweens::AnchorPosY", [](R& r) { return r.anchoredPosition.y; },
        [](R& r, float v) { r.anchoredPosition.y = v; }, end, duration);
  }
  /// Colour of a graphic (an Image, a Text).
  template <class G>
  static TweenPtr GraphicColor(G* graphic, Color end, float duration) {
    if (!graphic) return Inert("Tweens::GraphicColor");
    return ColorField(graphic->template Self<G>(), end, duration);
  }
  /// Colour of a shared material (a Material): every sprite using it changes together. The tween
  /// belongs to the material, so Kill(material.get()) stops it.
  template <class M>
  static TweenPtr MaterialColor(const std::shared_ptr<M>& material, Color end, float duration) {
    if (!material || material->IsDestroyed()) return Inert("Tweens::MaterialColor");
    return ColorField(Handle<M>(material), end, duration);
  }
  /// A colour reached through a getter and setter (a material's or sprite's), belonging to `owner`.
  static TweenPtr ColorProperty(Handle<Object> owner, std::function<Color()> get, std::function<void(Color)> set,
                                Color end, float duration);

  /// An empty sequence, already running (fill it before the next frame).
  static SequencePtr NewSequence();
  /// Stops every tween of the target (see TweenManager::Kill); returns how many.
  static int Kill(const Object* target, bool complete = false);
  /// Whether a tween of the target is running.
  static bool IsTweening(const Object* target);

 private:
  template <class T>
  static TweenPtr MakeValueTween(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    auto start = std::make_shared<T>();
    return std::make_shared<Tween>(
        duration,
        [start, get = std::move(get)] {
          if (get) *start = get();
        },
        [start, set = std::move(set), end](float eased) {
          if (set) set(tweenlerp::Lerp(*start, end, eased));
        });
  }
  // A tween of the `color` field of whatever the handle holds, belonging to it.
  template <class T>
  static TweenPtr ColorField(Handle<T> h, Color end, float duration) {
    return To<Color>(
        Handle<Object>(h),
        [h] {
          T* t = h.Get();
          return t ? t->color : Color{};
        },
        [h](Color c) {
          if (T* t = h.Get()) t->color = c;
        },
        end, duration);
  }
  template <class T, class R, class Getter, class Setter>
  static TweenPtr AnchorTween(R* rect, const char* where, Getter get, Setter set, T end, float duration) {
    if (!rect || !rect->GetNode()) return Inert(where);
    Handle<R> h = rect->template Self<R>();
    auto t = To<T>(
        Handle<Object>(rect->GetNode()->Self()),
        [h, get] {
          R* r = h.Get();
          return r ? get(*r) : T{};
        },
        [h, set](T v) {
          if (R* r = h.Get()) set(*r, v);
        },
        end, duration);
    return t->IsActive() ? t->SetGuard(Handle<Object>(h)) : t;
  }
  static TweenPtr RotateTween(Node* node, const char* where, bool world, Vec3 end, float duration, RotateMode mode);
  static TweenPtr PathTween(Node* node, const char* where, bool world, std::vector<Vec3> points, float duration,
                            PathType type, int resolution);
  // Hands the tween to the manager.
  static TweenPtr Start(TweenPtr t);
  // Logs a call without a target and gives a finished tween that never runs its completion.
  static TweenPtr Inert(const char* where);
};

}  // namespace engine
