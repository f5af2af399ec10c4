#pragma once
// The building controller. For now it holds the scene nodes the start flow
// needs (tutorial, age notice, tip template, canvas) and the tutorial start.
#include <string>

#include "game/YaSingleMono.h"
#include "platform/core/Handle.h"
#include "platform/core/Node.h"

/// Controller of the building and its plots.
class CreateHomeScene : public YaSingleMono<CreateHomeScene> {
 public:
  /// True when the preference "tutorEnterGame" is non-zero.
  static bool IsCompletedEnterGameTutor();
  /// Starts the guided first visit unless it is complete.
  void Guidance();
  /// Shows a tip of the given kind over the canvas (0 network, 1 ad request, 2 not enough gold).
  void ShowTip(int typeInt);

  engine::Handle<engine::Node> guidanceMgr;
  engine::Handle<engine::Node> Age_tips;
  std::string errorPanel = "Prefabs/PuzzleNetworkErrorPanel";
  engine::Handle<engine::Node> mainCanvas;

  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

 private:
  void StartGuidance();
};
