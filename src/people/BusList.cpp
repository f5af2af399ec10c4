/*
 * Keeps the street's waypoints and spawns the tour guide and the tour bus. Read fills in the
 * template names and nodes, Start subscribes to the hour tick, and ShowActionTime turns the
 * matching tick into GenerateTour. GenerateBus is not tied to an hour and waits for a caller.
 * Other street code, such as the car, asks the static Waypoint for positions and must cope with
 * nullptr.
 */
#include "people/BusList.h"

#include <nlohmann/json.hpp>

#include "people/Bus.h"
#include "people/GuideNPC.h"
#include "people/StreetSpawn.h"
#include "platform/core/ReadContext.h"
#include "platform/log/Log.h"

void BusList::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  ctx.Get(fields, "_busTemplate", _busTemplate);
  ctx.Get(fields, "_GuideNPCTemplate", _GuideNPCTemplate);
  ctx.Get(fields, "_fupoNPC", _fupoNPC);
  ctx.Get(fields, "CustomerNPCTemplate", CustomerNPCTemplate);
  ctx.GetNodes(fields, "AllPosList", AllPosList);
  ctx.GetNode(fields, "TourPos", TourPos);
  // A short list keeps the rest of the building: what needs a missing waypoint says so and ends.
  if (static_cast<int>(AllPosList.size()) < kWaypoints)
    engine::Log::Error(ctx.File() + ": " + ctx.where + ": AllPosList names " + std::to_string(AllPosList.size()) +
                       " waypoints; the street needs " + std::to_string(kWaypoints));
}

void BusList::Describe(nlohmann::json& out) const {
  out["_busTemplate"] = _busTemplate;
  out["_GuideNPCTemplate"] = _GuideNPCTemplate;
  out["_fupoNPC"] = _fupoNPC;
  out["CustomerNPCTemplate"] = CustomerNPCTemplate;
  out["waypoints"] = AllPosList.size();
}

void BusList::Start() {
  ListenToHours(*this, "BusList: no message hub; the tour guide will not come");
}

void BusList::ShowActionTime(int curHour) {
  if (curHour == kTourHour) GenerateTour();
}

void BusList::GenerateTour() {
  engine::Node* at = TourPos.Get();
  if (!at) {
    engine::Log::Error("BusList: TourPos is not set; no tour guide");
    return;
  }
  auto* guide = SpawnFrom<GuideNPC>(_GuideNPCTemplate, at, "BusList tour guide");
  if (!guide) return;
  // The handle is stored before Init, so guidenpc already names the new guide while he starts. A
  // failed spawn leaves the previous handle untouched.
  guidenpc = guide->Self<GuideNPC>();
  guide->Init();
}

void BusList::GenerateBus() {
  auto* b = SpawnFrom<Bus>(_busTemplate, GetNode(), "BusList tour bus");
  if (!b) return;
  bus = b->Self<Bus>();
  b->Init();
}

engine::Node* BusList::Waypoint(int index) {
  BusList* list = Instance();
  if (!list) {
    engine::Log::Error("BusList: no street; waypoint " + std::to_string(index) + " asked for");
    return nullptr;
  }
  // The range check comes before the cast to size_t, so -1 cannot turn into a huge index. With 10
  // entries, 9 is the last valid index and 10 gives nullptr, as does an entry whose node is gone.
  engine::Node* n = index >= 0 && index < static_cast<int>(list->AllPosList.size())
                        ? list->AllPosList[static_cast<size_t>(index)].Get()
                        : nullptr;
  if (!n) engine::Log::Error("BusList: street waypoint " + std::to_string(index) + " is not set");
  return n;
}
