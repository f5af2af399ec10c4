#pragma once
// The size of the output the frame is drawn to: the window's drawable area, or
// the surface of a headless run. The canvas and the camera map through it.

namespace engine {

/// Output size in pixels, set by whoever owns the window or the headless surface.
class Screen {
 public:
  /// Output width in pixels (540 until something sets it).
  static int Width();
  /// Output height in pixels (960 until something sets it).
  static int Height();
  /// Sets the output size; sizes below one pixel are refused with a log line.
  static void SetSize(int width, int height);
};

}  // namespace engine
