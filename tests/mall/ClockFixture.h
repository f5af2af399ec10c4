#pragma once
// The clock's tests: the money fixture's fresh world and store, plus the hub,
// a recorder of the hub's hour, day/night and walking-speed events, and the
// clock made the way the scene makes it.
#include <vector>

#include "game/MesCallBack.h"
#include "mall/GameTimeLineMgr.h"
#include "mall/MallFixture.h"
#include "platform/core/Node.h"
#include "platform/render/Material.h"

namespace malltest {

class ClockTest : public MoneyTest {
 protected:
  void SetUp() override {
    MoneyTest::SetUp();
    engine::Material::ClearNames();
    MakeHub();
  }
  void TearDown() override {
    engine::Material::ClearNames();
    MoneyTest::TearDown();
  }
  /// A hub whose events are recorded into hours, dayNights and npcSpeeds.
  void MakeHub() {
    hub = engine::Node::Create("MesCallBack")->AddComponent<MesCallBack>();
    hub->doActionTime.Add([this](int h) { hours.push_back(h); });
    hub->dayNight.Add([this](int h) { dayNights.push_back(h); });
    hub->npcSpeed.Add([this](bool up) { npcSpeeds.push_back(up); });
  }
  /// A clock node, created as the scene creates it (restores from the store).
  static GameTimeLineMgr* MakeClock() {
    return engine::Node::Create("GameTimeLineMgr")->AddComponent<GameTimeLineMgr>();
  }
  /// Stores a time for the next clock to start from.
  static void StoreTime(int h, int m) {
    engine::PrefStore::Shared().SetInt("GameTime_Hours", h);
    engine::PrefStore::Shared().SetInt("GameTime_Minutes", m);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Step(1 / 60.f);
  }
  static void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  MesCallBack* hub = nullptr;
  std::vector<int> hours;
  std::vector<int> dayNights;
  std::vector<bool> npcSpeeds;
};

}  // namespace malltest
