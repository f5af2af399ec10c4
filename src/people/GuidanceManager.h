#pragma once
// The tutorial overlay's root (Canvas/GuidanceMgr): the registered instance
// the touch filter and the tutorial steps reach, its controller, and the step
// list of a data-driven tutorial (not used by the two built-in steps).
#include <vector>

#include "game/YaSingleMono.h"
#include "people/GuidanceController.h"
#include "people/GuidanceData.h"
#include "platform/core/Handle.h"
#include "platform/render/Camera.h"

/// The tutorial overlay (single instance, registered by whoever switches the overlay on).
class GuidanceManager : public YaSingleMono<GuidanceManager> {
 public:
  engine::Handle<::GuidanceController> GuidanceController;
  /// The camera the overlay's canvas is seen through.
  engine::Handle<engine::Camera> Camera;
  std::vector<GuidanceData> GuidanceList;
  int GuidanceNum = 0;
  int GameNum = 0;
  bool IsShowGuidance = false;

  /// The overlay's manager on a node, registered as Instance; nullptr when the node has none.
  static GuidanceManager* Register(engine::Node* overlay);

  /// Reads GuidanceController (path of the node with the controller).
  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

 protected:
  void OnAwake() override;
};
