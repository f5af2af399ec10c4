#pragma once
// The question the shop panel asks before it demolishes a shop: a sheet over the
// whole panel that names what goes (the shop, its furniture upgrades, its
// ledger), with a confirm and a cancel button. Only the confirm button
// demolishes; cancel, or Escape, closes the sheet and leaves the shop as it was.
// While it shows, nothing under it takes a touch.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

/// The demolish confirmation sheet (node "RecoverySheet" of the shop panel's template).
class ShopRecoverySheet : public engine::Component {
 public:
  /// Shows the sheet with its message; confirmed runs once, on the confirm button.
  void Show(const std::string& message, std::function<void()> confirmed);
  /// Closes the sheet without demolishing anything.
  void Cancel();
  /// Whether the sheet is open.
  bool IsShown() const;
  /// The message shown ("" before the first Show).
  std::string Message() const;

 protected:
  void Awake() override;

 private:
  engine::Handle<engine::Text> info;
  engine::Handle<engine::Button> confirm, cancel;
  void Bind();
  std::function<void()> onConfirm;
  bool bound = false;
};
