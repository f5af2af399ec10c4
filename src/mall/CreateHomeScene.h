#pragma once
// The building controller. It stands the tower (the building template) under
// its own node, keeps the plots in unlock order and restores every bought shop
// on its first frame; it also holds the scene nodes the start flow needs
// (tutorial, age notice, tip template, canvas) and the tutorial start.
#include <functional>
#include <string>
#include <vector>

#include "game/ConstructionSite.h"
#include "game/YaSingleMono.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Node.h"

class CreateCurArea;

/// Controller of the building and its plots.
class CreateHomeScene : public YaSingleMono<CreateHomeScene>, public ConstructionSite {
 public:
  /// The first tutorial step's line, pointing at plot 0.
  static constexpr const char* kGuidanceText = "天哪!可算等到您了!您的母亲交代我要好好辅佐您打理好这座商业楼.";
  /// Its text-table id.
  static constexpr const char* kGuidanceTextId = "GuidanceWelcome";
  /// True when the preference "tutorEnterGame" is non-zero.
  static bool IsCompletedEnterGameTutor();
  /// Starts the guided first visit unless it is complete.
  void Guidance();
  /// Shows a tip of the given kind over the canvas (0 network, 1 ad request, 2 not enough gold,
  /// 4 a construction runs: in the text table's words).
  void ShowTip(int typeInt);

  engine::Handle<engine::Node> guidanceMgr;
  engine::Handle<engine::Node> Age_tips;
  std::string errorPanel = "Prefabs/PuzzleNetworkErrorPanel";
  engine::Handle<engine::Node> mainCanvas;

  /// Marks plots 0 to unlockNum - 1 unlocked and shows them as open.
  void SetAreaUnlock(int unlockNum) override;
  /// Remaining and total seconds of the construction in progress, as the countdown keeps them.
  int SurplusTimes() const override { return surplusTimes; }
  void SetSurplusTimes(int seconds) override { surplusTimes = seconds; }
  int BuildTimes() const override { return buildTimes; }
  void SetBuildTimes(int seconds) override { buildTimes = seconds; }
  /// Number of plots.
  int AreaCount() const override { return static_cast<int>(curArea.size()); }
  /// The countdown listens now: a construction still waiting for it is handed over.
  void HudListening() override;
  /// The plot under construction, or nullptr.
  CreateCurArea* BuildingPlot() const;

  /// Where the start-up view looks (camera offset), and its half-height: the whole tower at 9:16.
  static constexpr engine::Vec3 kTowerView{140, 22, 0};
  static constexpr float kTowerViewSize = 45;

  /// Template of the tower, stood under this node on the first frame (empty: no tower).
  std::string building;
  /// Elevator stop of each floor, by floor number (0 is the lobby).
  std::vector<engine::Handle<engine::Node>> elevatorPos;
  /// Where clerks and customers enter the building.
  engine::Handle<engine::Node> startPos;
  /// The plots in unlock order; a plot's index is its area id.
  std::vector<engine::Handle<CreateCurArea>> curArea;
  /// False during start-up, true once every plot is set up.
  bool areaInitOver = false;
  /// Remaining and total seconds of the construction in progress.
  int surplusTimes = 0;
  int buildTimes = 0;

  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

 protected:
  void OnAwake() override;
  void Start() override;

 private:
  void StartGuidance();
  void StandBuilding();
  void ShowWholeTower();
};
