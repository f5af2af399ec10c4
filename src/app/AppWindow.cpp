/*
 * Ties the SDL window, its event queue and the frame renderer to the engine's shared Screen, World
 * and Input state. Open has to succeed before frames can be drawn; after that, a loop pumps
 * events, measures the frame and presents it. The headless screenshots need no window and build a
 * renderer of their own for each picture.
 */
#include "app/AppWindow.h"

#include <SDL.h>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/store/Files.h"

AppWindow::AppWindow() = default;

AppWindow::~AppWindow() {
  // The renderer's backend was made for this window, so it goes before the window does.
  renderer.reset();
  if (window) {
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
}

bool AppWindow::Open(int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return false;
  }
  window = SDL_CreateWindow("malltower", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                            SDL_WINDOW_RESIZABLE);
  if (!window) {
    error = SDL_GetError();
    // With window still null the destructor skips its own quit, so the init is balanced here.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  auto backend = engine::SdlRenderBackend::ForWindow(window);
  if (!backend) {
    error = SDL_GetError();
    return false;
  }
  renderer = std::make_unique<engine::FrameRenderer>(std::move(backend));
  auto size = renderer->Backend().OutputSize();
  engine::Screen::SetSize(size.width, size.height);
  // Without this start value the first FrameSeconds would count from zero on the counter.
  lastCounter = SDL_GetPerformanceCounter();
  return true;
}

bool AppWindow::PumpEvents() {
  SDL_Event e;
  bool open = true;
  // Drains the whole queue; a quit event does not stop the ones behind it from being handled.
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) open = false;
    if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine::World::Get().SendFocus(true);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine::World::Get().SendFocus(false);
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) engine::World::Get().SendPause(true);
      if (e.window.event == SDL_WINDOWEVENT_RESTORED) engine::World::Get().SendPause(false);
    }
    engine::Input::HandleSdlEvent(e);
  }
  return open;
}

void AppWindow::Present() {
  if (renderer) renderer->Render();
}

float AppWindow::FrameSeconds() {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  unsigned long long now = SDL_GetPerformanceCounter();
  // Keep the loop from spinning faster than the display can show; the wait is measured, not assumed.
  while (static_cast<double>(now - lastCounter) / frequency < 1.0 / 240) {
    SDL_Delay(1);
    now = SDL_GetPerformanceCounter();
  }
  double dt = static_cast<double>(now - lastCounter) / frequency;
  // The wait is part of dt: a frame done in 1 ms reports at least 1/240 s, about 4.2 ms.
  lastCounter = now;
  // No cap here: a stalled frame's real seconds count for real-time countdowns,
  // and World::Step caps only game time.
  return static_cast<float>(dt);
}

bool AppWindow::EncodeScreenshot(std::string& png) {
  return renderer && renderer->EncodeScreenshot(png);
}

bool AppWindow::EncodeHeadlessScreenshot(std::string& png, int width, int height) {
  // The shared screen size stays changed after the picture is taken.
  engine::Screen::SetSize(width, height);
  engine::FrameRenderer headless(nullptr);
  return headless.EncodeScreenshot(png);
}

bool AppWindow::SaveHeadlessScreenshot(const std::string& path, int width, int height) {
  std::string png;
  return EncodeHeadlessScreenshot(png, width, height) && engine::Files::WriteText(path, png);
}
