#pragma once
// Screen facts of the camera, taken on the first frame: the orthographic size
// that fits the screen height and the screen's width over height.
#include "game/YaSingleMono.h"

/// Records the screen's camera size and aspect.
class CameraView : public YaSingleMono<CameraView> {
 public:
  /// Screen height × 0.5 / 100.
  float cameraSize = 0;
  /// Screen width / height.
  float coefficient = 0;

 protected:
  void Start() override;
};
