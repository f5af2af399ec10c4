#include "app/ProcessState.h"

#include "ads/AnalyticsRecorder.h"
#include "ads/DesktopAdsSdk.h"
#include "ads/LumaSDK/AndroidManager.h"
#include "mall/CameraMove.h"
#include "mall/GoldsSystem.h"
#include "people/NpcCensus.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/native/Native.h"
#include "shell/PuzzleNetworkErrorPanel.h"
#include "shell/UIManager.h"
#include "ui/ads/ADSStateManager.h"
#include "ui/ads/VideoBtn.h"

void ResetGameProcessState() {
  engine::World::Get().Reset();
  engine::Template::ClearCache();
  UIManager::ResetInstance();
  AnalyticsRecorder::Clear();
  DesktopAdsSdk::Uninstall();
  engine::Native::Reset();
  LumaSDK::AndroidManager::Reset();
  ADSStateManager::ResetEventsForTests();
  VideoBtn::ResetGrantsForTests();
  PuzzleNetworkErrorPanel::ResetInstanceForTests();
  GoldsSystem::ResetForTests();
  NpcCensus::Reset();
  CameraMove::SetIsMove(true);
  CameraMove::SetUserPanning(true);
  CameraMove::ResetPanelHolds();
  engine::Log::ResetCounts();
}
