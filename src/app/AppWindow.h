#pragma once
// The desktop window: SDL video, events, the frame renderer and real frame time.
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {
class FrameRenderer;
}

/// A portrait, resizable window the game draws into.
class AppWindow {
 public:
  AppWindow();
  ~AppWindow();
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;

  /// Opens the window; false with Error() when there is no display.
  bool Open(int width, int height);
  /// Feeds SDL's events to the input layer; false once the player closes the window.
  bool PumpEvents();
  /// Draws and shows the frame.
  void Present();
  /// Real seconds since the previous call, uncapped (the world caps game time itself, real time not).
  float FrameSeconds();
  /// Draws the current frame as PNG bytes.
  bool EncodeScreenshot(std::string& png);
  /// Why Open failed.
  const std::string& Error() const { return error; }
  /// Draws the current frame as PNG bytes without a window (software renderer).
  static bool EncodeHeadlessScreenshot(std::string& png, int width, int height);
  /// Writes a PNG of the current frame without a window to a regular file (tests and tools).
  static bool SaveHeadlessScreenshot(const std::string& path, int width, int height);

 private:
  SDL_Window* window = nullptr;
  std::unique_ptr<engine::FrameRenderer> renderer;
  unsigned long long lastCounter = 0;
  std::string error;
};
