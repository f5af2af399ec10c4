#pragma once
// A construction countdown window that floats over a point of the scene. It
// counts down once a second and, at zero, unlocks the next plot as the HUD
// countdown does, runs its completion, shrinks away and removes its parent.
// The game's own flows use the HUD countdown; this window is there for any
// flow that wants a countdown over the plot itself. It reaches the building
// through the construction site the building registers (game/ConstructionSite.h).
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Node.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

/// Component of a floating construction countdown.
class BuildingStateWindow : public engine::Component {
 public:
  /// Remaining seconds.
  int times = 0;
  /// The window body and its rectangle.
  engine::Handle<engine::Image> ContentBg;
  engine::Handle<engine::RectTransform> contentRect;
  /// The remaining time as minutes:seconds.
  engine::Handle<engine::Text> timesText;
  /// The scene point the window follows.
  engine::Handle<engine::Node> player;
  /// Screen width / 1440: screen pixels per canvas unit of the reference width.
  float widthParam = 1;
  /// Runs when the count reaches zero.
  std::function<void()> complete;
  /// Present in the window, without behaviour.
  engine::Handle<engine::Button> skipButton;

  /// Stores the completion, the body and the point, clears the label and starts counting from times.
  void setUp(int times, engine::Node* point, std::function<void()> complete);
  /// Activates the window and starts the count.
  void Show();
  /// The count reached zero: unlocks the next plot, completes, shrinks away and removes the parent node.
  void Hide();
  /// Minutes and seconds of t seconds, two digits each ("05:09").
  std::string UpdateTime(int seconds);
  /// Where the body goes for a point at this screen position (pixels, lower-left origin), or false when the
  /// point lies outside the band where the window may stand.
  static bool BodyPosition(engine::Vec2 screenUp, float screenW, float screenH, float widthParam, engine::Vec2& out);

  /// Reads ContentBg, timesText and skipButton as paths inside the template.
  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

 protected:
  /// Takes the canvas scale from the screen width.
  void Awake() override;
  /// Follows the point after every frame's movement.
  void LateUpdate() override;

 private:
  engine::Task<> Count();
  int countGeneration = 0;
  bool hiding = false;
};
