/*
 * Feeds Input by two routes and reads back touches, keys, pointer events and typing. Events given
 * to HandleSdlEvent show in the current frame, while injected ones wait for the next BeginFrame.
 * BeginFrame is the border between frames: it settles a touch that began or moved to Stationary,
 * drops one that ended and empties the event lists. All of this state is static, so the fixture
 * resets it before and after each test.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/render/Screen.h"

namespace engine {
namespace {

// `which` names the mouse the event came from; SDL_TOUCH_MOUSEID there marks one SDL made from a
// touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// Sets only the absolute position. The relative motion fields stay zero, so a touch's delta has to
// come from positions.
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Finger coordinates are fractions of the window, 0 to 1, not pixels. The default device only has
// to differ from SDL_MOUSE_TOUCHID.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Fills in the key code but not the scancode, so the names in these tests are found from `sym`.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    // Fixes the scale for finger events: (0.5, 0.25) becomes pixel (270, 240).
    Screen::SetSize(540, 960);
  }
  void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, MouseIsOneTouchThroughItsWholeLife) {
  Input::BeginFrame();
  EXPECT_EQ(Input::TouchCount(), 0);
  Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
  ASSERT_EQ(Input::TouchCount(), 1);
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_EQ(t.position, Vec2(100, 200));

  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0, 0));

  Input::BeginFrame();
  Input::HandleSdlEvent(MouseMotion(110, 190));
  Input::HandleSdlEvent(MouseMotion(130, 180));
  // The delta runs from where the last frame left the touch, (100, 200), to (130, 180). Measured
  // from the previous event it would be only (20, -10).
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_EQ(t.deltaPosition, Vec2(30, -20));  // the whole frame's movement

  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  // A lifted touch stays readable for the rest of its frame, at the place of the release. The next
  // BeginFrame removes it.
  Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 135, 180));
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Ended);
  EXPECT_EQ(t.position, Vec2(135, 180));

  Input::BeginFrame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

// A touch shows one phase per frame, so a tap within one frame is stretched over two: without
// that, code that polls touches would miss either the start or the end. The pointer events are not
// stretched; both come in the first frame.
TEST_F(InputTest, DownAndUpInOneFrameShowBeganThenEnded) {
  Input::InjectPointerDown({50, 60});
  Input::InjectPointerUp({52, 60});
  Input::BeginFrame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  ASSERT_EQ(Input::PointerEvents().size(), 2u);
  EXPECT_EQ(Input::PointerEvents()[0].kind, PointerEvent::Kind::Down);
  EXPECT_EQ(Input::PointerEvents()[1].kind, PointerEvent::Kind::Up);
  Input::BeginFrame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(52, 60));
  EXPECT_TRUE(Input::PointerEvents().empty());
  Input::BeginFrame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, InjectedInputWaitsForTheNextFrame) {
  Input::BeginFrame();
  Input::InjectPointerDown({10, 10});
  EXPECT_EQ(Input::TouchCount(), 0);
  Input::BeginFrame();
  EXPECT_EQ(Input::TouchCount(), 1);
}

TEST_F(InputTest, FingersAreTouchesInScreenPixelsWithTheLowestFreeIds) {
  Input::BeginFrame();
  // SDL's finger ids can be any numbers; 501 and 502 become 0 and 1 in order of arrival.
  Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 501, 0.5f, 0.25f));
  Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 502, 0.1f, 0.1f));
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(270, 240));
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

  Input::BeginFrame();
  Input::HandleSdlEvent(Finger(SDL_FINGERUP, 501, 0.5f, 0.25f));
  // The lifted finger leaves the list only here. The one that remains moves to index 0 but keeps
  // fingerId 1, so an index must not be used to follow a finger across frames.
  Input::BeginFrame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 503, 0.9f, 0.9f));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // the freed number is used again
  // From 0.1 to 0.2 of a width of 540 is 54 pixels.
  Input::HandleSdlEvent(Finger(SDL_FINGERMOTION, 502, 0.2f, 0.1f));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 54);
}

TEST_F(InputTest, EventsSdlMakesUpFromTheOtherDeviceAreIgnored) {
  Input::BeginFrame();
  // SDL can report one press both as mouse and as touch. Taking the made-up twin as well would
  // count a single press as two touches.
  Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  // This one is from a real mouse, but only the left button acts as a finger.
  Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, FocusLossCancelsTouchesAndReleasesKeys) {
  Input::BeginFrame();
  Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
  Input::HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_q));
  // Leaves the presses in an earlier frame, so the cancel and the key release seen below come from
  // the focus loss alone.
  Input::BeginFrame();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Input::HandleSdlEvent(e);
  // The real releases may go to another window, so held input has to end here. Canceled rather
  // than Ended lets a reader tell this from a lift.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_TRUE(Input::GetKeyUp("q"));
  EXPECT_FALSE(Input::GetKey("q"));
  ASSERT_FALSE(Input::PointerEvents().empty());
  EXPECT_EQ(Input::PointerEvents().back().kind, PointerEvent::Kind::Cancel);
}

TEST_F(InputTest, KeysGoDownStayHeldAndComeUp) {
  struct Case {
    SDL_Keycode sym;
    const char* name;
  };
  for (Case c : {Case{SDLK_q, "q"}, Case{SDLK_ESCAPE, "escape"}, Case{SDLK_SPACE, "space"}, Case{SDLK_1, "1"},
                 Case{SDLK_RETURN, "return"}, Case{SDLK_BACKSPACE, "backspace"}}) {
    SCOPED_TRACE(c.name);
    // Clears the previous key's state, so no case depends on the one before.
    Input::Reset();
    Input::BeginFrame();
    Input::HandleSdlEvent(KeyEvent(SDL_KEYDOWN, c.sym));
    EXPECT_TRUE(Input::GetKeyDown(c.name));
    EXPECT_TRUE(Input::GetKey(c.name));
    Input::BeginFrame();
    // A repeat must not count as a new press, or holding a key would trigger its action again and
    // again.
    Input::HandleSdlEvent(KeyEvent(SDL_KEYDOWN, c.sym, true));  // key repeat
    EXPECT_FALSE(Input::GetKeyDown(c.name));
    EXPECT_TRUE(Input::GetKey(c.name));
    // The release shows at once: GetKey turns false in the same frame in which GetKeyUp is true,
    // and GetKeyUp lasts for that frame only.
    Input::HandleSdlEvent(KeyEvent(SDL_KEYUP, c.sym));
    EXPECT_TRUE(Input::GetKeyUp(c.name));
    EXPECT_FALSE(Input::GetKey(c.name));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyUp(c.name));
  }
}

// Case is ignored both when injecting and when asking, and "esc" finds the same key as "escape".
TEST_F(InputTest, KeyNamesIgnoreCaseAndTakeShortForms) {
  Input::InjectKey("Escape");
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown("esc"));
  EXPECT_TRUE(Input::GetKeyDown("ESCAPE"));
  EXPECT_FALSE(Input::GetKeyDown("return"));
  Input::BeginFrame();  // an injected tap lets go on the next frame
  EXPECT_TRUE(Input::GetKeyUp("escape"));
  EXPECT_FALSE(Input::GetKey("escape"));
}

// Text, keys and compositions share one list, so a text field can apply them in the order they
// were typed.
TEST_F(InputTest, TypingArrivesInOrderWithKeyRepeats) {
  Input::BeginFrame();
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // SDL keeps the text as UTF-8 in a fixed array inside the event, so the copy is bounded by the
  // array's size.
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "你好");
  Input::HandleSdlEvent(text);
  Input::HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE));
  // Unlike GetKeyDown, typing keeps repeats, so a held backspace goes on erasing.
  Input::HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE, true));
  SDL_Event edit{};
  edit.type = SDL_TEXTEDITING;
  std::snprintf(edit.edit.text, sizeof edit.edit.text, "%s", "ni");
  // The composition's start becomes the event's cursor; 2 is just after "ni".
  edit.edit.start = 2;
  Input::HandleSdlEvent(edit);
  const auto& t = Input::TypingEvents();
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0].kind, TypingEvent::Kind::Text);
  EXPECT_EQ(t[0].text, "你好");
  EXPECT_EQ(t[1].text, "backspace");
  EXPECT_EQ(t[2].kind, TypingEvent::Kind::Key);
  EXPECT_EQ(t[3].kind, TypingEvent::Kind::Composition);
  EXPECT_EQ(t[3].cursor, 2);
  Input::BeginFrame();
  EXPECT_TRUE(Input::TypingEvents().empty());
}

TEST_F(InputTest, GetTouchOutsideTheRangeLogsAndReturnsNoTouch) {
  // Has to exist before the bad call to catch its error. The caller gets a touch with fingerId -1,
  // not a crash.
  LogCapture log;
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
  EXPECT_EQ(log.Errors(), 1);
}

}  // namespace
}  // namespace engine
