/*
 * Stands the tower, sets up its plots and frames the camera, then serves as the link between the
 * plots and the rest of the game. Start runs in a fixed order: StandBuilding fills curArea from
 * the template, each plot's Init restores or awaits its shop, and ShowWholeTower sets the opening
 * view. Later calls work on the same curArea list, whose order gives each plot its id, to unlock
 * plots, find the one being built or point the tutorial at plot 0.
 */
#include "mall/CreateHomeScene.h"

#include "ads/TGAEvent.h"
#include "content/TableText.h"
#include "mall/CameraMove.h"
#include "mall/CameraMoveOut.h"
#include "mall/CreateCurArea.h"
#include "people/GuidanceManager.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/core/ReadContext.h"
#include "platform/core/Template.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/store/PrefStore.h"
#include "shell/PuzzleNetworkErrorPanel.h"

void CreateHomeScene::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  ctx.GetNode(fields, "guidanceMgr", guidanceMgr);
  ctx.GetNode(fields, "Age_tips", Age_tips);
  ctx.Get(fields, "errorPanel", errorPanel);
  ctx.GetNode(fields, "mainCanvas", mainCanvas);
  ctx.Get(fields, "building", building);
}

void CreateHomeScene::OnAwake() {
  ConstructionSite::SetCurrent(this, this);
}

void CreateHomeScene::HudListening() {
  // Does nothing when no plot is building or its countdown was already handed over.
  if (CreateCurArea* plot = BuildingPlot()) plot->HandOverCountdown();
}

void CreateHomeScene::Start() {
  // Must come first: the loop below walks the plots this call collects.
  StandBuilding();
  areaInitOver = false;
  CameraMoveOut* view = CameraMoveOut::Instance();
  engine::Camera* cam = engine::Camera::Main();
  if (view && cam) cam->orthographicSize = view->MinmumZoom;
  int unlocked =
      engine::PrefStore::Shared().GetInt(PlayerPrefsKeys::CurAreaUnlock, PlayerPrefsKeys::CurAreaUnlockDefault);
  // The index becomes the area id, which also sets the construction time. With 3 unlocked, plots 0
  // to 2 open and the rest stay locked.
  for (size_t i = 0; i < curArea.size(); ++i)
    if (CreateCurArea* plot = curArea[i].Get()) plot->Init(static_cast<int>(i), static_cast<int>(i) < unlocked);
  // Means Init was called on the plots; restored shops may still be waiting for the market to
  // load.
  areaInitOver = true;
  ShowWholeTower();
}

void CreateHomeScene::ShowWholeTower() {
  // The start-up view: the whole tower. The camera controller eases there from size 30;
  // without one the camera is placed at once.
  engine::Camera* cam = engine::Camera::Main();
  if (!cam) return;
  if (CameraMoveOut* view = CameraMoveOut::Instance()) {
    cam->orthographicSize = 30;
    view->CameraOffset = kTowerView;
    view->CurNumZoom = kTowerViewSize;
    return;
  }
  cam->orthographicSize = kTowerViewSize;
  engine::Vec3 at = cam->GetNode()->WorldPosition();
  // Only x and y move; the camera keeps its own depth.
  cam->GetNode()->SetWorldPosition({kTowerView.x, kTowerView.y, at.z});
}

void CreateHomeScene::StandBuilding() {
  if (building.empty()) return;
  std::string error;
  auto tmpl = engine::Template::Load(building, &error);
  engine::Node* tower = tmpl ? tmpl->Instantiate(GetNode(), &error) : nullptr;
  if (!tower) {
    engine::Log::Error("CreateHomeScene: " + error);
    return;
  }
  // Cleared only after the tower stands, so a failed template leaves the earlier lists untouched.
  curArea.clear();
  // Ids follow the child order under "Plots", so reordering the template changes which plot
  // unlocks first. Children without a CreateCurArea are skipped and use up no id.
  if (engine::Node* plots = tower->Find("Plots"))
    for (const auto& child : plots->Children())
      if (auto* plot = child->GetComponent<CreateCurArea>()) curArea.push_back(plot->Self<CreateCurArea>());
  elevatorPos.clear();
  for (int k = 0;; ++k) {
    engine::Node* stop = tower->Find("Lobby/elevatorPos" + std::to_string(k));
    // The first missing number ends the search: with stops 0, 1 and 3, only 0 and 1 are kept.
    if (!stop) break;
    elevatorPos.push_back(stop->Self());
  }
  if (engine::Node* entrance = tower->Find("Lobby/startPos")) startPos = entrance->Self();
}

void CreateHomeScene::SetAreaUnlock(int unlockNum) {
  // Bounded by both counts, so asking for 5 with 3 plots opens 3. It never locks a plot again, and
  // a count of zero or less changes nothing.
  for (int i = 0; i < unlockNum && i < static_cast<int>(curArea.size()); ++i)
    if (CreateCurArea* plot = curArea[static_cast<size_t>(i)].Get()) {
      plot->isUnlock = true;
      plot->ApplyUnlockLook();
    }
}

CreateCurArea* CreateHomeScene::BuildingPlot() const {
  // Handles of destroyed plots are passed over; the first building plot in unlock order wins.
  for (const auto& h : curArea)
    if (CreateCurArea* plot = h.Get(); plot && !plot->_IsPlayAnim) return plot;
  return nullptr;
}

bool CreateHomeScene::IsCompletedEnterGameTutor() {
  return engine::PrefStore::Shared().GetInt(PlayerPrefsKeys::tutorEnterGame, 0) != 0;
}

void CreateHomeScene::Guidance() {
  if (!IsCompletedEnterGameTutor()) StartGuidance();
}

void CreateHomeScene::StartGuidance() {
  if (auto* g = guidanceMgr.Get()) g->SetActive(true);
  CameraMove::SetIsMove(false);
  // The building owns the overlay, so it registers the overlay's manager before pointing it at plot 0.
  GuidanceManager* guide = GuidanceManager::Register(guidanceMgr.Get());
  CreateCurArea* first = curArea.empty() ? nullptr : curArea.front().Get();
  // GetThisV3 is relative to the building, so TransformPoint turns it back into the world point
  // the overlay is given.
  if (guide && guide->GuidanceController && first)
    guide->GuidanceController->ApertureGuidanceV3(GetNode()->TransformPoint(first->GetThisV3()),
                                                  TableText(kGuidanceTextId, kGuidanceText));
  else
    engine::Log::Error("CreateHomeScene.StartGuidance: no tutorial overlay or no plot 0 to point at");
  // Stored once the step has been attempted, even after the error above, so Guidance does not
  // start it again on the next visit.
  engine::PrefStore::Shared().SetInt(PlayerPrefsKeys::tutorEnterGame, 1);
  TGAEvent::TrackEvent("TutorEnterGame", std::nullopt);
}

void CreateHomeScene::ShowTip(int typeInt) {
  std::string error;
  auto tmpl = engine::Template::Load(errorPanel, &error);
  // Each call creates a new tip under the canvas; none is reused.
  engine::Node* node = tmpl ? tmpl->Instantiate(mainCanvas.Get(), &error) : nullptr;
  if (!node) {
    engine::Log::Error("CreateHomeScene.ShowTip: " + error);
    return;
  }
  if (auto* tip = node->GetComponent<PuzzleNetworkErrorPanel>()) tip->InitPanel(typeInt);
}
