#pragma once
// The age-rating notice: shown by the splash panel's age button, hidden by its own close button.
#include "platform/core/Component.h"

/// Component on the age-rating notice node.
class Age_tips : public engine::Component {
 public:
  /// Hides the notice again.
  void OnCloseAge_tips();

 protected:
  void Start() override;
};
