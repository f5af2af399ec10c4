/*
 * Edits one line of text while the field holds both the selection and its own focus flag. Focusing
 * saves the text for Escape and starts system text input; typing, key presses and setters then
 * pass through Change, which refreshes the label before listeners hear. Unfinished composition
 * stays apart from the text and is only joined to it for display. Losing the selection, being
 * disabled, Enter and Escape all end in DeactivateInputField.
 */
#include "platform/ui/InputField.h"

#include <SDL2/SDL.h>

#include "platform/core/Node.h"
#include "platform/core/ReadContext.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selection.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8Edit.h"

namespace engine {

namespace {
// Text input belongs to the window system; headless runs and tests have none.
bool HaveWindowSystem() {
  return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

// Each canvas found on the way up replaces the last, so the outermost one wins over nested ones. A
// node under no canvas gets the main one, which may be nullptr.
Canvas* OuterCanvas(const Node* node) {
  Canvas* found = nullptr;
  for (const Node* n = node; n; n = n->Parent())
    if (auto* c = n->GetComponent<Canvas>()) found = c;
  return found ? found : Canvas::Main();
}
}  // namespace

// Cleaning comes before counting, so the limit applies to the characters that are really stored.
std::string InputField::Limited(std::string_view value) const {
  std::string clean = Utf8CleanLine(value);
  if (characterLimit > 0 && Utf8Length(clean) > characterLimit) clean = std::string(Utf8Prefix(clean, characterLimit));
  return clean;
}

// Setting an equal text is silent. Listeners run last, when text and label already agree.
void InputField::Change(std::string next, bool notify) {
  if (next == text) return;
  text = std::move(next);
  UpdateLabel();
  if (notify) onValueChanged.Invoke(text);
}

void InputField::SetText(std::string_view value) {
  Change(Limited(value), true);
}
void InputField::SetTextWithoutNotify(std::string_view value) {
  Change(Limited(value), false);
}

InputField* InputField::Focused() {
  Node* n = Selection::Current();
  if (!n || n->IsDestroyed() || !n->ActiveInHierarchy()) return nullptr;
  auto* field = n->GetComponent<InputField>();
  // Being selected is not enough: Enter ends editing but leaves the node selected.
  return field && field->focused && field->Enabled() ? field : nullptr;
}

// The selection moves before text input starts, because a field that loses it calls
// SDL_StopTextInput, which would otherwise end the input begun here.
void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  // Typing goes to the selected node, so focusing means taking the selection.
  if (Selection::Current() != GetNode()) Selection::Set(GetNode());
  if (focused) return;
  focused = true;
  original = text;
  composition.clear();
  if (HaveWindowSystem()) {
    TellSystemWhereWeAre();
    SDL_StartTextInput();
  }
  UpdateLabel();
}

void InputField::DeactivateInputField() {
  // Several paths can end the same edit; this guard lets onEndEdit fire once per focus, even if a
  // listener calls back in.
  if (!focused) return;
  focused = false;
  composition.clear();
  if (HaveWindowSystem()) SDL_StopTextInput();
  UpdateLabel();
  auto keep = shared_from_this();
  onEndEdit.Invoke(text);
}

// The input method puts its candidate list next to this rect.
void InputField::TellSystemWhereWeAre() const {
  auto* rt = GetNode()->GetComponent<RectTransform>();
  Canvas* canvas = OuterCanvas(GetNode());
  if (!rt || !canvas) return;
  Rect r = rt->CanvasRect();
  // Canvas y points up, so the top edge is y + h: a rect at y 200 with height 80 has its top at
  // 280.
  Vec2 topLeft = canvas->CanvasToScreen({r.x, r.y + r.h});
  float s = canvas->ScaleFactor();
  SDL_Rect area{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y), static_cast<int>(r.w * s),
                static_cast<int>(r.h * s)};
  SDL_SetTextInputRect(&area);
}

void InputField::OnPointerClick(PointerEventData&) {
  ActivateInputField();
}

void InputField::OnTextInput(std::string_view utf8) {
  if (!focused) return;
  composition.clear();
  std::string add = Utf8CleanLine(utf8);
  if (characterLimit > 0) {
    // With a limit of 10 and 8 characters present, only the first 2 of the new ones are kept.
    int room = characterLimit - Utf8Length(text);
    add = room > 0 ? std::string(Utf8Prefix(add, room)) : std::string();
  }
  if (add.empty()) {
    // The composition was just cleared, so the label must be redrawn even when nothing is added.
    UpdateLabel();
    return;
  }
  auto keep = shared_from_this();
  Change(text + add, true);
}

void InputField::OnTextComposition(std::string_view utf8, int) {
  if (!focused) return;
  composition = Utf8CleanLine(utf8);
  UpdateLabel();
}

void InputField::OnKeyPress(std::string_view keyName) {
  if (!focused) return;
  auto keep = shared_from_this();
  if (keyName == "backspace") {
    // While an input method composes, backspace edits the composition, not our text.
    if (!composition.empty()) return;
    std::string next = text;
    if (Utf8PopBack(next)) Change(std::move(next), true);
  } else if (keyName == "return" || keyName == "keypad enter") {
    DeactivateInputField();
  } else if (keyName == "escape") {
    // Restoring comes before ending, so onEndEdit hears the restored text.
    Change(original, true);
    DeactivateInputField();
  }
}

void InputField::UpdateLabel() {
  std::string shown = text + composition;
  if (Node* n = textComponent.Get())
    if (auto* t = n->GetComponent<Text>()) t->text = shown;
  if (Node* p = placeholder.Get()) {
    bool empty = shown.empty();
    // A placeholder with a Graphic only has that component switched, so its node stays active;
    // otherwise the whole node is toggled.
    if (auto* g = p->GetComponent<Graphic>())
      g->SetEnabled(empty);
    else
      p->SetActive(empty);
  }
}

void InputField::Read(const nlohmann::json& fields, ReadContext& ctx) {
  Selectable::Read(fields, ctx);
  ctx.Get(fields, "characterLimit", characterLimit);
  ctx.GetNode(fields, "textComponent", textComponent);
  ctx.GetNode(fields, "placeholder", placeholder);
  std::string initial;
  ctx.Get(fields, "text", initial);
  // Assigned directly, so loading notifies nobody, and after characterLimit is read, so the limit
  // already applies. Start fills the label later.
  text = Limited(initial);
}

}  // namespace engine
