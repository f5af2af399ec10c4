#pragma once
// Fills the text element of its node from the text table each time the node
// is shown. It waits from the next frame on until the table has as many rows
// as its file, so a text shown before the table is read stays empty until it
// is shown again.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"

/// A template text filled from the text table by id.
class LocalizedText : public engine::Component {
 public:
  /// The id to show; an empty key leaves the text alone.
  std::string key;
  /// The text element on the same node (found when the text is filled).
  engine::Handle<engine::Text> selfText;

  /// Reads key.
  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

 protected:
  void OnEnable() override;

 private:
  engine::Task<> Refresh();
};
