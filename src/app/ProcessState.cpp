/*
 * Calls the reset of each owner of process-wide state in turn, so a second boot in the same
 * process does not inherit values from the first.
 */
#include "app/ProcessState.h"

#include "ads/AnalyticsRecorder.h"
#include "ads/DesktopAdsSdk.h"
#include "ads/LumaSDK/AndroidManager.h"
#include "game/DevKeys.h"
#include "mall/CameraMove.h"
#include "mall/GoldsSystem.h"
#include "mall/SetShopsOrder.h"
#include "people/NpcCensus.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/native/Native.h"
#include "shell/PuzzleNetworkErrorPanel.h"
#include "shell/UIManager.h"
#include "ui/ads/ADSStateManager.h"
#include "ui/ads/RewardLedger.h"
#include "ui/ads/VideoBtn.h"

void ResetGameProcessState() {
  // The world goes first, so anything its teardown still writes to the stores below is cleared
  // after it.
  engine::World::Get().Reset();
  engine::Template::ClearCache();
  UIManager::ResetInstance();
  AnalyticsRecorder::Clear();
  DesktopAdsSdk::Uninstall();
  engine::Native::Reset();
  LumaSDK::AndroidManager::Reset();
  ADSStateManager::ResetEventsForTests();
  VideoBtn::ResetGrantsForTests();
  RewardLedger::Reset();
  PuzzleNetworkErrorPanel::ResetInstanceForTests();
  GoldsSystem::ResetForTests();
  // The shops' summed income per customer is counted up as each shop opens: a new game starts at 0.
  SetShopsOrder::allShopIncrease = 0;
  NpcCensus::Reset();
  // These two switches go back to true, not false.
  CameraMove::SetIsMove(true);
  CameraMove::SetUserPanning(true);
  CameraMove::ResetPanelHolds();
  DevKeys::SetEnabled(false);
  // Comes last so that messages logged by the resets above do not count towards the next run.
  engine::Log::ResetCounts();
}
