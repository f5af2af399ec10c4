/*
 * Turns window events and injected calls into one frame's touches, key sets, wheel amounts and
 * event lists. Both sources share the same helpers for presses, keys and the wheel, which edit a
 * single static State that the polling methods read. Injected calls only queue closures;
 * BeginFrame first ages what the previous frame left, then runs them, so it must come before the
 * frame's SDL events. A touch change is recorded twice: as a phase on its record for polling, and
 * as an entry in the ordered pointer event list.
 */
#include "platform/input/Input.h"
// Index: touch records and their sources; pointer, key and wheel changes (Down, Move, Up,
// KeyDown, KeyUp, Wheel); the polling front; HandleSdlEvent; BeginFrame (ageing); Inject*.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>

#include "platform/input/WheelPinch.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/ui/InputField.h"

namespace engine {

namespace {

// Where a touch comes from: the mouse, an SDL finger on a touch device, or an injected extra finger.
struct Source {
  // Device and finger are compared together, since two devices may use the same finger number.
  std::int64_t device = 0;
  std::int64_t finger = 0;
  bool operator==(const Source&) const = default;
};
constexpr std::int64_t kMouseDevice = -2;
constexpr std::int64_t kInjectedDevice = -3;

// A record outlives its press: once lifted it is detached, so a new press from the same source
// gets its own record while the old one still shows its end.
struct TouchRecord {
  Touch touch;
  Source source;
  bool attached = true;  // still listening to its source
  bool pendingEnd = false;
  TouchPhase endPhase = TouchPhase::Ended;
  Vec2 endPosition;
  Vec2 framePosition;  // position at the start of the frame
};

struct State {
  std::vector<TouchRecord> touches;
  WheelPinch pinch;
  std::set<Key> held, down, up;
  std::set<Key> swallowed;  // went down while a text field had focus: the field's, not the game's
  std::vector<Key> releaseNextFrame;
  std::vector<PointerEvent> pointerEvents;
  std::vector<TypingEvent> typing;
  std::vector<std::function<void()>> injected;
  Vec2 mouse;
  Vec2 wheel;
  float pinchDelta = 0;
};

// Counts on across Reset, so that a reader of the frame's events never mistakes a new frame for an old one.
long long frameNumber = 0;

State& S() {
  static State s;
  return s;
}

TouchRecord* Find(Source src) {
  for (auto& r : S().touches)
    if (r.attached && r.source == src) return &r;
  return nullptr;
}

// Takes the lowest id no record uses, ended ones included. With 0 and 1 down, lifting 0 and
// pressing again in the same frame gives 2; 0 is free once its record is erased.
int FreeFingerId() {
  for (int id = 0;; ++id) {
    bool used = std::any_of(S().touches.begin(), S().touches.end(),
                            [id](const TouchRecord& r) { return r.touch.fingerId == id; });
    if (!used) return id;
  }
}

void Emit(PointerEvent::Kind kind, int fingerId, Vec2 p) {
  S().pointerEvents.push_back({kind, fingerId, p});
}

void Down(Source src, Vec2 p) {
  if (TouchRecord* old = Find(src)) {
    // A second press without a release in between: the first one is over.
    old->attached = false;
    Emit(PointerEvent::Kind::Up, old->touch.fingerId, old->touch.position);
    if (old->touch.phase == TouchPhase::Began) {
      old->pendingEnd = true;
      old->endPosition = old->touch.position;
    } else {
      old->touch.phase = TouchPhase::Ended;
    }
  }
  TouchRecord r;
  r.source = src;
  r.touch.fingerId = FreeFingerId();
  r.touch.position = r.framePosition = p;
  r.touch.phase = TouchPhase::Began;
  // This may reallocate the vector, so pointers from Find, old among them, must not be used after
  // it.
  S().touches.push_back(r);
  Emit(PointerEvent::Kind::Down, r.touch.fingerId, p);
}

void Move(Source src, Vec2 p) {
  TouchRecord* r = Find(src);
  if (!r || r->touch.position == p) return;
  r->touch.position = p;
  // Measured from the start of the frame, so several moves add up: from x 100 to 110 and then 125
  // gives 25, not 15.
  r->touch.deltaPosition = p - r->framePosition;
  // A touch that moves in the frame it went down stays Began, or a polling reader would miss the
  // press.
  if (r->touch.phase != TouchPhase::Began) r->touch.phase = TouchPhase::Moved;
  Emit(PointerEvent::Kind::Move, r->touch.fingerId, p);
}

void Up(Source src, Vec2 p, TouchPhase how) {
  TouchRecord* r = Find(src);
  if (!r) return;
  r->attached = false;
  Emit(how == TouchPhase::Canceled ? PointerEvent::Kind::Cancel : PointerEvent::Kind::Up, r->touch.fingerId, p);
  if (r->touch.phase == TouchPhase::Began) {
    // Down and up in one frame: game code still sees Began now and the end next frame.
    r->pendingEnd = true;
    r->endPhase = how;
    r->endPosition = p;
    return;
  }
  r->touch.deltaPosition = p - r->framePosition;
  r->touch.position = p;
  r->touch.phase = how;
}

// Up changes records in place and neither adds nor removes any, so the loop over them stays valid.
void CancelAll() {
  for (auto& r : S().touches)
    if (r.attached) Up(r.source, r.touch.position, TouchPhase::Canceled);
}

// Whether a text field takes the keys now.
bool Typing() {
  return InputField::Focused() != nullptr;
}

void KeyDown(const Key& k, bool repeat) {
  if (k.Empty()) return;
  // Queued before the repeat check, so typing sees auto-repeats while the held and down sets
  // ignore them.
  S().typing.push_back({TypingEvent::Kind::Key, k.Name(), 0});
  if (repeat || S().held.count(k)) return;
  // The key stays the field's until it is let go, also when it ends the editing (Enter, Escape).
  if (Typing())
    S().swallowed.insert(k);
  else
    S().swallowed.erase(k);
  S().held.insert(k);
  S().down.insert(k);
}

void KeyUp(const Key& k) {
  // Only a held key counts as released, so a late key-up after ReleaseAllKeys reports nothing.
  if (S().held.erase(k)) S().up.insert(k);
}

void ReleaseAllKeys() {
  // Fills the up set directly, because KeyUp would erase from held while this loop walks it.
  for (const Key& k : S().held) S().up.insert(k);
  S().held.clear();
}

void Wheel(Vec2 ticks) {
  S().wheel = S().wheel + ticks;
  // Only vertical ticks pinch: 2 ticks up give 80 pixels, 1 tick down gives -40.
  float d = ticks.y * Input::kPinchPerWheelTick;
  S().pinchDelta += d;
  S().pinch.Add(d, S().mouse);
}

// Pointer 0 shares the real mouse's source, so an injected press and the left button drive the
// same touch.
Source MouseOr(int pointer) {
  return pointer == 0 ? Source{kMouseDevice, 0} : Source{kInjectedDevice, pointer};
}

}  // namespace

int Input::TouchCount() {
  return static_cast<int>(S().touches.size()) + S().pinch.Count();
}

Touch Input::GetTouch(int index) {
  int real = static_cast<int>(S().touches.size());
  if (index >= 0 && index < real) return S().touches[static_cast<size_t>(index)].touch;
  // Pinch touches follow the real ones: with one real touch, index 1 is the pinch's touch 0.
  if (index >= real && index < TouchCount()) return S().pinch.Get(index - real);
  Log::Error("Input::GetTouch: index " + std::to_string(index) + " outside 0.." + std::to_string(TouchCount() - 1));
  return Touch{};
}

bool Input::GetKeyDown(const Key& key) {
  return S().down.count(key) > 0 && !S().swallowed.count(key) && !Typing();
}
bool Input::GetKey(const Key& key) {
  // Focus is checked at the call, so a key held from before is hidden while a field has focus and
  // shows again afterwards.
  return S().held.count(key) > 0 && !S().swallowed.count(key) && !Typing();
}
bool Input::GetKeyUp(const Key& key) {
  return S().up.count(key) > 0 && !S().swallowed.count(key);
}
Vec2 Input::MousePosition() {
  return S().mouse;
}
Vec2 Input::WheelDelta() {
  return S().wheel;
}
float Input::PinchDelta() {
  return S().pinchDelta;
}
bool Input::IsSimulatedPinch(int fingerId) {
  return S().pinch.Count() > 0 && WheelPinch::Owns(fingerId);
}
Vec2 Input::PinchCenter() {
  return S().pinch.Center();
}
// Returns the live list, not a copy: later input appends to it and BeginFrame empties it.
const std::vector<PointerEvent>& Input::PointerEvents() {
  return S().pointerEvents;
}
const std::vector<TypingEvent>& Input::TypingEvents() {
  return S().typing;
}
long long Input::FrameNumber() {
  return frameNumber;
}

void Input::HandleSdlEvent(const SDL_Event& e) {
  State& s = S();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touch screens also send mouse events; the finger events already cover them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      Vec2 p{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      s.mouse = p;
      if (e.type == SDL_MOUSEBUTTONDOWN)
        Down({kMouseDevice, 0}, p);
      else
        Up({kMouseDevice, 0}, p, TouchPhase::Ended);
      return;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      s.mouse = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
      Move({kMouseDevice, 0}, s.mouse);
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      // Set before Wheel runs, which passes this position to the pinch.
      s.mouse = {static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)};
      Wheel({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touches SDL makes up from the mouse would count the mouse twice.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      Source src{e.tfinger.touchId, e.tfinger.fingerId};
      // SDL gives finger positions as fractions of the window: 0.5 on a screen 1920 wide becomes
      // 960.
      Vec2 p{e.tfinger.x * static_cast<float>(Screen::Width()), e.tfinger.y * static_cast<float>(Screen::Height())};
      if (e.type == SDL_FINGERDOWN)
        Down(src, p);
      else if (e.type == SDL_FINGERMOTION)
        Move(src, p);
      else
        Up(src, p, TouchPhase::Ended);
      return;
    }
    case SDL_KEYDOWN:
      KeyDown(Key::FromSdl(e.key.keysym.sym), e.key.repeat != 0);
      return;
    case SDL_KEYUP:
      KeyUp(Key::FromSdl(e.key.keysym.sym));
      return;
    case SDL_TEXTINPUT:
      s.typing.push_back({TypingEvent::Kind::Text, e.text.text, 0});
      return;
    case SDL_TEXTEDITING:
      s.typing.push_back({TypingEvent::Kind::Composition, e.edit.text, e.edit.start});
      return;
    case SDL_WINDOWEVENT:
      // Without focus no release will reach us: let go of everything now.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        CancelAll();
        ReleaseAllKeys();
      }
      return;
    default:
      return;
  }
}

void Input::BeginFrame() {
  State& s = S();
  ++frameNumber;
  s.pointerEvents.clear();
  s.typing.clear();
  s.down.clear();
  s.up.clear();
  // Runs before this frame's releases, so a swallowed key let go now stays hidden from GetKeyUp
  // until the next frame.
  std::erase_if(s.swallowed, [&](const Key& k) { return !s.held.count(k); });
  s.wheel = {};
  s.pinchDelta = 0;
  // Must precede the loop below, which turns pending ends into Ended or Canceled; erasing
  // afterwards would drop them before anyone polled them.
  std::erase_if(s.touches, [](const TouchRecord& r) {
    return !r.pendingEnd && (r.touch.phase == TouchPhase::Ended || r.touch.phase == TouchPhase::Canceled);
  });
  for (auto& r : s.touches) {
    r.framePosition = r.touch.position;
    r.touch.deltaPosition = {};
    if (r.pendingEnd) {
      r.pendingEnd = false;
      // Down at x 100 and up at 130 in one frame shows Began at 100, then the end at 130 with a
      // delta of 30.
      r.touch.deltaPosition = r.endPosition - r.touch.position;
      r.touch.position = r.endPosition;
      r.touch.phase = r.endPhase;
    } else {
      r.touch.phase = TouchPhase::Stationary;
    }
  }
  s.pinch.BeginFrame();
  // Goes before the injected closures, which may add keys to this list; the other way round, a key
  // from InjectKey would go down and up in the same frame.
  for (const Key& k : s.releaseNextFrame) KeyUp(k);
  s.releaseNextFrame.clear();
  // The queue is moved out first, so anything injected while it runs waits for the next frame and
  // cannot disturb the loop.
  auto queued = std::move(s.injected);
  s.injected.clear();
  for (auto& fn : queued) fn();
}

void Input::Reset() {
  // Also drops injected input still waiting for its frame.
  S() = State();
  ++frameNumber;
}

void Input::InjectPointerDown(Vec2 screen, int pointer) {
  S().injected.push_back([=] {
    // The mouse position changes when the closure runs, not at the call, and extra fingers leave
    // it alone.
    if (pointer == 0) S().mouse = screen;
    Down(MouseOr(pointer), screen);
  });
}

void Input::InjectPointerMove(Vec2 screen, int pointer) {
  S().injected.push_back([=] {
    if (pointer == 0) S().mouse = screen;
    Move(MouseOr(pointer), screen);
  });
}

void Input::InjectPointerUp(Vec2 screen, int pointer) {
  S().injected.push_back([=] {
    if (pointer == 0) S().mouse = screen;
    Up(MouseOr(pointer), screen, TouchPhase::Ended);
  });
}

void Input::InjectKey(const Key& key) {
  S().injected.push_back([key] {
    KeyDown(key, false);
    S().releaseNextFrame.push_back(key);
  });
}

void Input::InjectKeyDown(const Key& key) {
  S().injected.push_back([key] { KeyDown(key, false); });
}

void Input::InjectKeyUp(const Key& key) {
  S().injected.push_back([key] { KeyUp(key); });
}

void Input::InjectText(std::string_view utf8) {
  // Copies the text, since the caller's view may no longer be valid when the closure runs.
  S().injected.push_back([text = std::string(utf8)] { S().typing.push_back({TypingEvent::Kind::Text, text, 0}); });
}

void Input::InjectComposition(std::string_view utf8, int cursor) {
  S().injected.push_back([text = std::string(utf8), cursor] {
    S().typing.push_back({TypingEvent::Kind::Composition, text, cursor});
  });
}

void Input::InjectPinch(float d) {
  S().injected.push_back([d] {
    S().pinchDelta += d;
    S().pinch.Add(d, S().mouse);
  });
}

void Input::InjectWheel(Vec2 ticks) {
  S().injected.push_back([ticks] { Wheel(ticks); });
}

}  // namespace engine
