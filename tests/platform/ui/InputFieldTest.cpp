/*
 * Drives a text field with injected text, keys and taps, then checks its stored text, the label
 * and placeholder it shows, the events it sends and the keys it withholds from the game. The
 * fixture wires one field to two text nodes and records both events in lists. Input takes effect
 * through a frame, so the helpers inject first and then step one, and each test reads the state
 * left after that.
 */
#include "platform/ui/InputField.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Selection.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestScene.h"

namespace engine {
namespace {

class InputFieldTest : public test::UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    node = Box(canvasNode, "InputField", {0, 0, 600, 100});
    label = Box(node, "Text", {0, 0, 600, 100}, false)->AddComponent<Text>();
    hint = Box(node, "Placeholder", {0, 0, 600, 100}, false)->AddComponent<Text>();
    field = node->AddComponent<InputField>();
    field->textComponent = label->GetNode()->Self();
    field->placeholder = hint->GetNode()->Self();
    // Both listeners store the text they are handed, so the lists show how often an event fired as
    // well as its content.
    field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
    Frame();  // Start shows the placeholder
  }
  // One call is one frame's input, so two calls in a row can give two change events.
  void Type(const std::string& text) {
    Input::InjectText(text);
    Frame();
  }
  void Key(const char* name) {
    Input::InjectKey(name);
    Frame();
  }
  Node* node = nullptr;
  Text* label = nullptr;
  Text* hint = nullptr;
  InputField* field = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> ended;
};

TEST_F(InputFieldTest, ClickFocusesAndChineseTextIsTyped) {
  EXPECT_TRUE(hint->Enabled());
  Type("ignored");  // not focused yet
  EXPECT_EQ(field->GetText(), "");
  Click({100, 50});
  EXPECT_TRUE(field->IsFocused());
  EXPECT_EQ(Selection::Current(), node);
  Type("礼包");
  Type("码A1");
  EXPECT_EQ(field->GetText(), "礼包码A1");
  EXPECT_EQ(label->text, "礼包码A1");
  EXPECT_FALSE(hint->Enabled());
  // Each event carries the whole text so far, not just the piece typed.
  EXPECT_EQ(changes, (std::vector<std::string>{"礼包", "礼包码A1"}));
}

TEST_F(InputFieldTest, BackspaceRemovesOneWholeCharacter) {
  struct Case {
    const char* start;
    const char* after;
  };
  // In UTF-8 "你" takes three bytes and the emoji four, so removing a single byte would leave a
  // broken character. Backspace on an empty field leaves it empty.
  for (Case c : {Case{"ab", "a"}, Case{"a你", "a"}, Case{"好", ""}, Case{"xé", "x"}, Case{"1😀", "1"}, Case{"", ""}}) {
    SCOPED_TRACE(c.start);
    field->SetTextWithoutNotify(c.start);
    EventSystem::Tap(node);
    Key("backspace");
    EXPECT_EQ(field->GetText(), c.after);
    // Ends the edit, so the next case's tap starts a new one from its own text.
    Key("return");
  }
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes) {
  field->characterLimit = 4;
  EventSystem::Tap(node);
  Type("一二三");
  // Three of the four places are taken, so only the first of these characters fits and the rest
  // are dropped.
  Type("四五六");
  EXPECT_EQ(field->GetText(), "一二三四");
  Type("七");
  EXPECT_EQ(field->GetText(), "一二三四");
  // Typing into the full field changed nothing and so sent no event: two calls changed the text,
  // two events came.
  EXPECT_EQ(changes.size(), 2u);
  Key("backspace");
  Type("x");
  EXPECT_EQ(field->GetText(), "一二三x");
  // The limit holds for text set from code too: seven characters are cut to the first four.
  field->SetText("abcdefg");
  EXPECT_EQ(field->GetText(), "abcd");
}

TEST_F(InputFieldTest, LineBreaksAndBrokenBytesAreNotTyped) {
  EventSystem::Tap(node);
  // The bytes ff and fe never occur in valid UTF-8. The letters around the dropped characters are
  // still taken.
  Type("a\nb\tc\xff\xfe");
  EXPECT_EQ(field->GetText(), "abc");
}

TEST_F(InputFieldTest, EnterEndsEditing) {
  EventSystem::Tap(node);
  Type("8888");
  Key("return");
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"8888"});
  Type("9");
  EXPECT_EQ(field->GetText(), "8888");
}

TEST_F(InputFieldTest, EscapeRestoresTheTextFromBeforeTheEdit) {
  field->SetTextWithoutNotify("old");
  EventSystem::Tap(node);
  Type("new");
  Key("escape");
  EXPECT_EQ(field->GetText(), "old");
  // The end event reports the restored text, not what was typed before Escape.
  EXPECT_EQ(ended, std::vector<std::string>{"old"});
}

TEST_F(InputFieldTest, PressingSomethingElseEndsEditing) {
  Node* other = Box(canvasNode, "OK", {0, 500, 200, 100});
  other->AddComponent<Button>();
  Click({100, 50});
  Type("abc");
  // This point lies in the button's box (y 500 to 600) and outside the field's (y 0 to 100).
  Click({100, 550});
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"abc"});
  Click({100, 50});
  Click({900, 2000});  // empty screen
  EXPECT_FALSE(field->IsFocused());
  // The second edit typed nothing, yet its end is reported as well.
  EXPECT_EQ(ended.size(), 2u);
}

TEST_F(InputFieldTest, CompositionShowsButIsNotTheText) {
  EventSystem::Tap(node);
  Input::InjectComposition("li", 2);
  Frame();
  EXPECT_EQ(field->GetText(), "");
  EXPECT_EQ(label->text, "li");
  EXPECT_FALSE(hint->Enabled());
  Key("backspace");  // belongs to the input method while it composes
  EXPECT_EQ(label->text, "li");
  // The committed character replaces the composition instead of being added after "li".
  Type("礼");
  EXPECT_EQ(field->GetText(), "礼");
  EXPECT_EQ(field->Composition(), "");
  EXPECT_EQ(label->text, "礼");
}

TEST_F(InputFieldTest, NotInteractableCannotBeFocused) {
  field->interactable = false;
  Click({100, 50});
  EXPECT_FALSE(field->IsFocused());
  // Focus from code is refused just as the click was.
  field->ActivateInputField();
  EXPECT_FALSE(field->IsFocused());
}

TEST_F(InputFieldTest, FocusFromCodeTakesTheSelection) {
  field->ActivateInputField();
  Type("x");
  EXPECT_EQ(field->GetText(), "x");
  // Deactivating the node ends the edit like Enter does: focus goes and the typed text is
  // reported.
  node->SetActive(false);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"x"});
}

// While the field is focused the keys are typing, not game keys: a game's key test sees none of them,
// also the Enter or Escape that ends the editing, and sees keys again once the field has let go.
TEST_F(InputFieldTest, AFocusedFieldKeepsTheKeysFromTheGame) {
  Key("q");
  EXPECT_TRUE(Input::GetKeyDown("q")) << "no field focused yet";
  EventSystem::Tap(node);
  ASSERT_TRUE(field->IsFocused());
  EXPECT_EQ(InputField::Focused(), field);
  for (const char* k : {"q", "a", "w", "d", "space", "1"}) {
    Key(k);
    EXPECT_FALSE(Input::GetKeyDown(k)) << k;
  }
  // Pressed without a release, so the key stays down across the loss of focus below.
  Input::InjectKeyDown("a");
  Frame();
  EXPECT_FALSE(Input::GetKey("a")) << "held while typing";
  field->DeactivateInputField();
  Frame();
  EXPECT_FALSE(Input::GetKey("a")) << "went down while typing: the field's until let go";
  Input::InjectKeyUp("a");
  Frame();
  // The release is withheld too, so the game gets no key-up for a press it never saw.
  EXPECT_FALSE(Input::GetKeyUp("a"));
  EventSystem::Tap(node);
  Key("escape");
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(Input::GetKeyDown("escape")) << "the Escape that ended the editing";
  EXPECT_EQ(InputField::Focused(), nullptr);
  // The same key pressed again with no field focused does reach the game.
  Key("escape");
  EXPECT_TRUE(Input::GetKeyDown("escape"));
  Key("q");
  EXPECT_TRUE(Input::GetKeyDown("q"));
}

}  // namespace
}  // namespace engine
