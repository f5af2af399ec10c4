#pragma once
// A one-line text field. A click focuses it and starts the system's text input
// (so an input method can compose Chinese); typed text is appended, backspace
// removes the last character (a whole UTF-8 character), Enter ends editing and
// Escape ends it restoring the text it had when focus began. Losing the
// selection ends editing too. The field shows its text, with any unfinished
// composition, in the Text of textComponent, and the placeholder while empty.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

/// A text entry control.
class InputField : public Selectable, public IPointerClickHandler, public ITextInputHandler {
 public:
  /// The node whose Text shows the field's text.
  Handle<Node> textComponent;
  /// The node shown while the field is empty.
  Handle<Node> placeholder;
  /// Most characters (code points) the text may hold; 0 for no limit.
  int characterLimit = 0;
  /// Called with the new text after every change.
  UiEvent<const std::string&> onValueChanged;
  /// Called with the text when editing ends.
  UiEvent<const std::string&> onEndEdit;

  /// The text.
  const std::string& GetText() const { return text; }
  /// Sets the text (cleaned to one line and cut to characterLimit); listeners hear a change.
  void SetText(std::string_view value);
  /// Sets the text without telling the listeners.
  void SetTextWithoutNotify(std::string_view value);
  /// The input method's unfinished composition.
  const std::string& Composition() const { return composition; }
  /// Whether typing edits the field now.
  bool IsFocused() const { return focused; }
  /// The field typing edits now (the selected node's, focused and active), or nullptr. While there is one,
  /// keys are the field's: the game's key tests do not see them (Input).
  static InputField* Focused();
  /// Focuses the field (and selects it) when interactable.
  void ActivateInputField();
  /// Ends editing; onEndEdit hears the text.
  void DeactivateInputField();

  /// A click focuses the field.
  void OnPointerClick(PointerEventData& e) override;
  /// Appends committed text.
  void OnTextInput(std::string_view utf8) override;
  /// Shows an unfinished composition.
  void OnTextComposition(std::string_view utf8, int cursor) override;
  /// Backspace, Enter and Escape.
  void OnKeyPress(std::string_view keyName) override;

  /// Reads text, characterLimit, textComponent, placeholder and the Selectable fields.
  void Read(const nlohmann::json& fields, ReadContext& ctx) override;

 protected:
  void Start() override { UpdateLabel(); }
  void Deselected() override { DeactivateInputField(); }
  void Disabled() override { DeactivateInputField(); }

 private:
  std::string Limited(std::string_view value) const;
  void Change(std::string next, bool notify);
  void UpdateLabel();
  void TellSystemWhereWeAre() const;

  std::string text;
  std::string composition;
  std::string original;  // the text when focus began, for Escape
  bool focused = false;
};

}  // namespace engine
