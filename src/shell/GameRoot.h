#pragma once
// The scene root: sizes the camera, loads the ad records and keeps itself
// across loads on creation; pushes the splash panel on its first frame and,
// when the preference store cannot save, tells the player with a tip.
#include "platform/core/Handle.h"
#include "platform/core/Node.h"
#include "platform/core/Routine.h"
#include "shell/YaSingleMono.h"

/// Root of the game scene.
class GameRoot : public YaSingleMono<GameRoot> {
 public:
  /// Shows the floating "+N" money popup for Count over the canvas.
  void DiamondFrame(int Count);
  /// The UI canvas, parent of the money popups.
  engine::Handle<engine::Node> canvas;

  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  // Routine: once every manager has started, shows the "cannot save" tip over everything if needed.
  engine::Task<> TellWhenProgressCannotBeSaved();
};
