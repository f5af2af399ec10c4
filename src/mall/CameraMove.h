#pragma once
// The player's camera dragging: every frame while IsMove, a one-finger drag
// pans the camera (through the pan gesture on the same node, which stays quiet
// while user panning is off) and a two-finger pinch changes the requested zoom
// (through the pinch gesture). Both go to CameraMoveOut, which clamps them.
#include <vector>

#include "game/KeptComponent.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {
class PanGesture;
class PinchZoom;
}  // namespace engine

/// Turns drags into camera panning while allowed.
class CameraMove : public engine::Component {
 public:
  /// World units one screen pixel of drag or pinch stands for.
  static constexpr float kUnitsPerPixel = 0.03f;
  /// A press that would pan the view farther than this (world units) is a drag, not a tap on a plot.
  static constexpr float kTapDragLimit = 2.0f;
  /// The last pan step in world units.
  engine::Vec3 SlidePos;

  /// The registered instance (taken on creation only if empty).
  static CameraMove* Instance() { return instance.Get(); }
  /// Whether the player may drag the camera.
  static bool IsMove() { return _isMove; }
  static void SetIsMove(bool on) { _isMove = on; }
  /// Sets IsMove and returns the value.
  static bool CameraCanMove(bool on) {
    _isMove = on;
    return on;
  }
  /// The pan gesture's user panning, switched off while panels are open.
  static bool UserPanning() { return userPanning; }
  static void SetUserPanning(bool on) { userPanning = on; }

  /// A panel that takes the camera from the player calls this when it opens: user panning goes off, and with
  /// drag IsMove too. Holds nest, so a panel closing over another one leaves the camera with the one below;
  /// a panel holds once however often it opens, and a destroyed panel holds nothing.
  static void HoldForPanel(engine::Component* panel, bool drag);
  /// The panel's hold ends: user panning (IsMove) comes back on once no live panel holds it any more.
  static void ReleaseForPanel(engine::Component* panel);
  /// Forgets every hold (a new scene, a new game).
  static void ResetPanelHolds() { holds.clear(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  static inline engine::Handle<CameraMove> instance;
  static inline bool _isMove = true;
  static inline bool userPanning = true;
  struct Hold {
    engine::Handle<engine::Component> panel;
    bool drag = false;  // also switched IsMove off
  };
  static inline std::vector<Hold> holds;  // the open panels holding the camera
  // The gestures Update reads every frame.
  KeptComponent<engine::PanGesture> panSeen;
  KeptComponent<engine::PinchZoom> pinchSeen;
};
