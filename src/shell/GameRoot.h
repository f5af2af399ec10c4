#pragma once
// The scene root: sizes the camera, loads the ad records and keeps itself
// across loads on creation; pushes the splash panel on its first frame. It
// watches the preference store for the rest of the run and tells the player
// with a tip when a damaged save was kept aside at start, and whenever
// progress stops reaching the disk.
#include <string>
#include <vector>

#include "game/YaSingleMono.h"
#include "platform/core/Handle.h"
#include "platform/core/Node.h"
#include "platform/core/Routine.h"
#include "shell/AddMoney.h"

/// Root of the game scene.
class GameRoot : public YaSingleMono<GameRoot> {
 public:
  /// Shows the floating "+N" money popup for Count (nothing for 0) over the tower and the HUD's controls, under
  /// the HUD's sheets and open panels. A popup starts below those still rising; an amount of the same sign
  /// within kMergeSeconds of the newest popup is added to it.
  void DiamondFrame(int Count);
  /// Amounts this close together show as one sum.
  static constexpr double kMergeSeconds = 0.3;
  /// Canvas units between the starts of two popups on screen together.
  static constexpr float kPopupSpacing = 110;
  /// The "progress cannot be saved" text in the text table's language, else the tip's fixed one.
  static std::string SaveTipText();
  /// The text of a save tip's kind (PuzzleNetworkErrorPanel), as SaveTipText.
  static std::string TipText(int kind);
  /// The UI canvas, parent of the money popups.
  engine::Handle<engine::Node> canvas;

  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

 protected:
  void OnAwake() override;
  void Start() override;

 private:
  std::vector<engine::Handle<AddMoney>> popups;
  // Routine: once every manager has started, tells of saves kept aside, then shows the "cannot save"
  // tip over everything each time writes start failing.
  engine::Task<> WatchTheSaves();
  // Shows a save tip of the kind over every panel.
  void ShowSaveTip(int kind);
};
