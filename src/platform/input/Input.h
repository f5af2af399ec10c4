#pragma once
// Input as game code polls it: touches, keys, the wheel's pinch and what was
// typed. The mouse's left button is one touch, SDL fingers are touches, and a
// turned wheel is a two-finger pinch around the pointer (see WheelPinch.h; the
// raw amount is PinchDelta()).
//
// Frame order, kept by the window loop and the headless runner alike:
//   Input::BeginFrame();                  ages phases, applies injected input
//   while (SDL_PollEvent(&e)) Input::HandleSdlEvent(e);
//   EventSystem::Process();               pointer and typing events to the UI
//   World::Get().Step(dt);
// Injected input (scripts, tests) waits for the next BeginFrame and then
// counts as that frame's input, exactly like events from the window.
// While a text field has focus the keys are its own: GetKeyDown, GetKey and
// GetKeyUp say no for every key, and a key that went down then stays unseen
// until it is let go, also when it ended the editing (Enter, Escape).
#include <string>
#include <string_view>
#include <vector>

#include <SDL2/SDL_events.h>

#include "platform/core/Math.h"
#include "platform/input/InputEvents.h"
#include "platform/input/Key.h"
#include "platform/input/Touch.h"

namespace engine {

/// Static front of the input state of the current frame.
class Input {
 public:
  /// Pinch distance, in screen pixels, one wheel tick stands for (wheel up spreads, zooming in).
  static constexpr float kPinchPerWheelTick = 40;

  /// Number of touches this frame (the wheel's pinch pair included).
  static int TouchCount();
  /// Touch by index, 0 to TouchCount()-1; out of range logs and returns a default Touch (fingerId -1).
  static Touch GetTouch(int index);
  /// Whether the key went down this frame.
  static bool GetKeyDown(const Key& key);
  /// Whether the key is held.
  static bool GetKey(const Key& key);
  /// Whether the key was let go this frame.
  static bool GetKeyUp(const Key& key);
  /// The last known pointer position in screen pixels (the mouse, pressed or not).
  static Vec2 MousePosition();
  /// Wheel ticks this frame: x to the right, y away from the user.
  static Vec2 WheelDelta();
  /// Raw pinch amount this frame in screen pixels (wheel ticks × kPinchPerWheelTick, plus InjectPinch).
  static float PinchDelta();
  /// Whether a fingerId is one of the wheel's simulated pinch touches.
  static bool IsSimulatedPinch(int fingerId);
  /// The point the simulated pinch is centred on.
  static Vec2 PinchCenter();

  /// Feeds one SDL event (mouse, finger, wheel, keys, text, focus); others are ignored.
  static void HandleSdlEvent(const SDL_Event& e);
  /// Starts a frame: lifted touches go, the rest turn stationary, injected input is applied.
  static void BeginFrame();
  /// Forgets every touch, key and queued event (tests, scene restarts).
  static void Reset();

  /// Pointer events of this frame so far, in order (for the event system).
  static const std::vector<PointerEvent>& PointerEvents();
  /// Typing of this frame so far, in order (for the event system).
  static const std::vector<TypingEvent>& TypingEvents();
  /// A number that changes with every BeginFrame (and Reset).
  static long long FrameNumber();

  // Programmatic input for scripts and tests; each takes effect at the next BeginFrame.
  // pointer 0 is the mouse; other numbers are extra fingers.
  /// Presses the pointer at a screen position.
  static void InjectPointerDown(Vec2 screen, int pointer = 0);
  /// Moves the pointer (a drag while it is pressed).
  static void InjectPointerMove(Vec2 screen, int pointer = 0);
  /// Lifts the pointer at a screen position.
  static void InjectPointerUp(Vec2 screen, int pointer = 0);
  /// Taps a key: down in the next frame, up in the frame after.
  static void InjectKey(const Key& key);
  /// Presses a key and keeps it held.
  static void InjectKeyDown(const Key& key);
  /// Lets go of a held key.
  static void InjectKeyUp(const Key& key);
  /// Types committed UTF-8 text.
  static void InjectText(std::string_view utf8);
  /// Shows an input method's composition (empty ends it); cursor in characters.
  static void InjectComposition(std::string_view utf8, int cursor);
  /// Pinches by d screen pixels (positive spreads the fingers) around the pointer.
  static void InjectPinch(float d);
  /// Turns the wheel by ticks (y away from the user), exactly as the real wheel does.
  static void InjectWheel(Vec2 ticks);
};

}  // namespace engine
