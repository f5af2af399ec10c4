/*
 * Spawns the evening car: Start subscribes to the hour tick, and ShowActionTime calls CreateCar at
 * hour 20. CreateCar keeps only the newest handle; an earlier car still driving is not touched.
 */
#include "people/CarList.h"

#include <nlohmann/json.hpp>

#include "people/Car.h"
#include "people/StreetSpawn.h"
#include "platform/core/ReadContext.h"
#include "platform/log/Log.h"

void CarList::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  ctx.Get(fields, "_CarTemplate", _CarTemplate);
}

void CarList::Describe(nlohmann::json& out) const {
  out["_CarTemplate"] = _CarTemplate;
}

void CarList::Start() {
  ListenToHours(*this, "CarList: no message hub; the evening car will not come");
}

void CarList::ShowActionTime(int curHour) {
  if (curHour == kCarHour) CreateCar();
}

void CarList::CreateCar() {
  auto* car = SpawnFrom<Car>(_CarTemplate, GetNode(), "CarList car");
  if (!car) return;
  _car = car->Self<Car>();
  car->Init();
}
