/*
 * Binds a figure's animation completions to one stored action. SetUp prepares the figure and
 * routes its completions, whether Start or Init gets there first, and isInit keeps the other from
 * repeating it. DoAnimByName then stores the action that AnimComplete hands out.
 */
#include "people/RoleAnimController.h"

#include <utility>

bool RoleAnimController::SetUp() {
  engine::SkeletonAnimation* fig = OwnFigure();
  if (!fig) return false;
  mySkg = fig->Self<engine::SkeletonAnimation>();
  if (sda) fig->SetSkeletonData(sda);
  if (material) fig->material = material;
  // Skeleton data and material are assigned before this call so that the forced initialization
  // already sees them.
  fig->Initialize(true);
  m_Mesh = mySkg;
  RouteCompletions(*fig);
  isInit = true;
  return true;
}

void RoleAnimController::Start() {
  if (!isInit) SetUp();
}

void RoleAnimController::Init() {
  if (isInit) return;
  if (!SetUp()) return;
  DoAnimation(0, "daiji", true, 0);
  actionCallback = nullptr;
}

void RoleAnimController::DoAnimByName(const std::string& animName, bool isLoop, std::function<void()> action) {
  actionCallback = std::move(action);
  DoAnimation(0, animName, isLoop, 0);
}

void RoleAnimController::SetLayOrder(int order) {
  if (auto* mesh = m_Mesh.Get()) mesh->SetSortingOrder(order);
}

void RoleAnimController::AnimComplete(engine::TrackEntry& entry) {
  if (entry.loop || !actionCallback) return;
  // Taken out first: the callback may start another animation with a callback of its own.
  auto action = std::move(actionCallback);
  actionCallback = nullptr;
  action();
}
