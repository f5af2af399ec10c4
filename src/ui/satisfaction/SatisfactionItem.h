#pragma once
// One row of the comment lists: the speaker's portrait, what was said, and a
// good or bad marker.
#include "people/SatisfactionData.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

/// A comment row (template "Prefabs/UI/SatisfactionItem").
class SatisfactionItem : public engine::Component {
 public:
  /// Folder of the speakers' portraits; the file is the speaker's name.
  static constexpr const char* kPortraitFolder = "images/CustomerImg/";

  SatisfactionData data;
  engine::Handle<engine::Image> customerImg;
  engine::Handle<engine::Text> saySomething;
  engine::Handle<engine::Node> goodState, badState;
  /// The row's index in its list.
  int itemIndex = -1;

  /// Stores the comment and its index and shows it.
  void SetItem(const SatisfactionData& _data, int _itemIndex);
  /// Shows data: portrait, text and the marker of its kind.
  void SetItemState();

  /// Reads customerImg, saySomething, goodState and badState (node paths).
  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;
};
