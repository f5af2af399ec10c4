#pragma once
// Screen helpers and the reference to the main camera.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Camera.h"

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
