#include "app/ProcessState.h"

#include "ads/AnalyticsRecorder.h"
#include "mall/CameraMove.h"
#include "mall/GoldsSystem.h"
#include "people/NpcCensus.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "shell/PuzzleNetworkErrorPanel.h"
#include "shell/UIManager.h"

void ResetGameProcessState() {
  engine::World::Get().Reset();
  engine::Template::ClearCache();
  UIManager::ResetInstance();
  AnalyticsRecorder::Clear();
  PuzzleNetworkErrorPanel::ResetInstanceForTests();
  GoldsSystem::ResetForTests();
  NpcCensus::Reset();
  CameraMove::SetIsMove(true);
  CameraMove::SetUserPanning(true);
  CameraMove::ResetPanelHolds();
  engine::Log::ResetCounts();
}
