#pragma once
// The stand-in's full-screen sponsor break: a poster, a countdown and a close
// button over everything. Reaching zero completes the viewing; the close button
// ends it early. Either way the break tells its owner once and removes itself.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

/// A sponsor break on screen (template Prefabs/UI/SponsorBreak).
class SponsorBreak : public engine::Component {
 public:
  /// The template.
  static constexpr const char* kTemplate = "Prefabs/UI/SponsorBreak";
  /// Seconds left.
  float remaining = 5.0f;
  /// Told once how the break ended (true: watched to the end).
  std::function<void(bool)> ended;

  /// Ends the break now (true: as if watched to the end); nothing after the first end.
  void End(bool complete);

 protected:
  void Start() override;
  void Update() override;

 private:
  void ShowCount();
  engine::Handle<engine::Text> countdown;
  bool over = false;
};
