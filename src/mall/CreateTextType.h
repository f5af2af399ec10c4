#pragma once
// Marks a text node as showing a table text or plain text. The mark is kept for
// the layout files; nothing in the game reads it.
#include "platform/core/Component.h"

/// The kind of text a node shows.
enum class TextType {
  /// A text of the localization table.
  localized = 0,
  /// Plain text, shown as written.
  normal = 1,
};

/// Holds the text kind of its node.
class CreateTextType : public engine::Component {
 public:
  /// The node's text kind.
  TextType textType = TextType::localized;

  /// Reads "textType": 0 / 1 or "localized" / "normal"; anything else fails the template.
  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;
};
