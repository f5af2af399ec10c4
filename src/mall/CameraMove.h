#pragma once
// The player's camera dragging. Only the drag permission and the pan switch
// exist so far; the drag and pinch handling comes with the camera controller,
// which reads them from engine::Gestures (platform/input/Gestures.h).
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

/// Turns drags into camera panning while allowed.
class CameraMove : public engine::Component {
 public:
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

 protected:
  void Awake() override;

 private:
  static inline engine::Handle<CameraMove> instance;
  static inline bool _isMove = true;
  static inline bool userPanning = true;
};
