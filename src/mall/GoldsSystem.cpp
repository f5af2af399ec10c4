/*
 * Holds the one gold balance, created on first use from the preference store. Spending and earning
 * change the field first, then SetMonetary stores it and tells the hub.
 */
#include "mall/GoldsSystem.h"

#include <climits>
#include <cstdint>

#include "game/MesCallBack.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/store/PrefStore.h"

namespace {

std::unique_ptr<GoldsSystem>& Slot() {
  static std::unique_ptr<GoldsSystem> slot;
  return slot;
}

// Keeps a sum inside the 32-bit balance.
int Clamp(int64_t v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace

GoldsSystem::GoldsSystem() {
  DefaultGoldCoin = PlayerPrefsKeys::allMonetaryDefault;
  allMonetary = engine::PrefStore::Shared().GetInt(PlayerPrefsKeys::allMonetary, DefaultGoldCoin);
}

GoldsSystem& GoldsSystem::instance() {
  auto& slot = Slot();
  if (!slot) slot.reset(new GoldsSystem());
  return *slot;
}

void GoldsSystem::ResetForTests() {
  Slot().reset();
}

int GoldsSystem::GetMonetary() {
  allMonetary = engine::PrefStore::Shared().GetInt(PlayerPrefsKeys::allMonetary, DefaultGoldCoin);
  return allMonetary;
}

// The argument is ignored: the field allMonetary is what gets stored and announced, so callers
// must update it before calling.
void GoldsSystem::SetMonetary(int) {
  engine::PrefStore::Shared().SetInt(PlayerPrefsKeys::allMonetary, allMonetary);
  MesCallBack* hub = MesCallBack::Instance();
  if (hub && hub->addGolds.Count() > 0) hub->AddGolds(allMonetary);
}

bool GoldsSystem::CostMonetary(int cost) {
  if (!IsGoldEnough(cost)) return false;
  // Widened to 64 bits before the arithmetic, so the result is clamped instead of overflowing.
  allMonetary = Clamp(static_cast<int64_t>(allMonetary) - cost);
  SetMonetary(allMonetary);
  return true;
}

// A cost equal to the balance is enough: 100 gold covers 100 but not 101.
bool GoldsSystem::IsGoldEnough(int cost) const {
  return static_cast<int64_t>(allMonetary) - cost >= 0 && allMonetary >= cost;
}

void GoldsSystem::SettlementMonetary(int amount) {
  allMonetary = Clamp(static_cast<int64_t>(allMonetary) + amount);
  SetMonetary(allMonetary);
}
