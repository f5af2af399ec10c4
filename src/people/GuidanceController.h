#pragma once
// The tutorial overlay: a dark layer with a hole over the thing to tap, a
// pointing finger and pulsing rings there, and a line in a dialogue box.
// Pointing the overlay puts the hole, the finger and the rings on the target,
// starts the hole at five times its size and shrinks it to 1.5 over a few
// frames, and restarts every pulse: the finger and the first ring after 0.6 s,
// ring j after j x 0.6 s. While the overlay is on, the hole keeps following its
// target (a screen element, or a world point as the camera sees it now), so a
// camera still settling or a panel still growing does not leave it behind,
// and it stays the last child of its canvas, over every panel opened later.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"

/// Points the tutorial overlay (on the overlay node).
class GuidanceController : public engine::Component {
 public:
  /// The hole's scale when pointing starts, and where the shrink ends.
  static constexpr float kStartScale = 5, kEndScale = 1.5f;
  /// Seconds of one pulse, and between the starts of two rings.
  static constexpr float kPulse = 1.2f, kRingDelay = 0.6f;

  engine::Handle<engine::Node> Aperture;
  std::vector<engine::Handle<engine::Node>> Click;
  engine::Handle<engine::Node> Finger;
  engine::Handle<engine::Text> GuidanceText;
  /// The hole is still shrinking.
  bool focusLocal = false;
  /// The hole's current scale.
  float scaleParam = 1;

  /// Points the overlay at a screen element.
  void ApertureGuidance(engine::Node* target, const std::string& content);
  /// Points the overlay at a world position.
  void ApertureGuidanceV3(engine::Vec3 world, const std::string& content);
  /// Moves a UI node so its pivot lies on the middle of the target's rect.
  void ReplaceUipos(engine::Node* what, engine::Node* target);
  /// Moves a UI node so its pivot lies where the main camera shows a world point.
  void ReplaceUipos(engine::Node* what, engine::Vec3 world);

  /// Reads Aperture, Finger, Click (node paths) and GuidanceText (path of a Text).
  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

 protected:
  void Update() override;
  void LateUpdate() override;

 private:
  void Point(const std::string& content);
  void Pulse();
  void PlaceAll();
  void StayOnTop();
  engine::Handle<engine::Node> targetNode;
  engine::Vec3 targetWorld;
  bool pointsAtWorld = false;
};
