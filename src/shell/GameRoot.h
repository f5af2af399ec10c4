#pragma once
// The scene root: sizes the camera, loads the ad records and keeps itself
// across loads on creation; pushes the splash panel on its first frame.
#include "game/YaSingleMono.h"
#include "platform/core/Handle.h"
#include "platform/core/Node.h"

/// Root of the game scene.
class GameRoot : public YaSingleMono<GameRoot> {
 public:
  /// Shows the floating "+N" money popup for Count over the canvas.
  void DiamondFrame(int Count);
  /// The UI canvas, parent of the money popups.
  engine::Handle<engine::Node> canvas;

  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

 protected:
  void OnAwake() override;
  void Start() override;
};
