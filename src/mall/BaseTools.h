#pragma once
// Screen helpers, the reference to the main camera and the floating tip.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"

namespace engine {
class RectTransform;
}

/// Holds the main camera and a few screen utilities.
class BaseTools : public engine::Component {
 public:
  /// The registered instance (taken on creation only if empty).
  static BaseTools* Instance() { return instance.Get(); }
  /// The main camera.
  engine::Camera* MainSceneCamera() const;
  /// Orthographic size that fits the screen: screen height × 0.5 / 100.
  float AdaptationCamreaSize() const;
  /// Sends a blocking request to url; true when a response arrives, false when it fails.
  static bool IsCanConnect(const std::string& url);
  /// min(1.7777778 / (screen height / width), 1): how much a layout made for 16:9 must shrink on a taller screen.
  static float GetAdaptationScale();
  /// Fits target's size to a sprite of spriteSize: keeps the width for a wide sprite, else the height.
  static void SetFurnitureSize(engine::Vec2 spriteSize, engine::RectTransform* target);
  /// Shows the main camera for type 0 and hides it for any other.
  void SetCameraShowByType(int type);
  /// Floats text up from the pointer on the tip node for 2.5 s while it fades out, then hides it.
  void GeneralTips(const std::string& text);
  /// The floating tip: a node with a child text "TipText".
  engine::Handle<engine::Node> tipsObject;

  /// Whether "room2_unlockState" / "room3_unlockState" is 1.
  static bool GetRoom2State();
  static bool GetRoom3State();

  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

 protected:
  void Awake() override;

 private:
  static inline engine::Handle<BaseTools> instance;
  engine::Handle<engine::Node> mainCamera;
};
