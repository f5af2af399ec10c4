#include "people/CarList.h"

#include <nlohmann/json.hpp>

#include "game/MesCallBack.h"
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
  auto* hub = MesCallBack::Instance();
  if (!hub) {
    engine::Log::Error("CarList: no message hub; the evening car will not come");
    return;
  }
  auto self = Self<CarList>();
  hub->doActionTime.AddFor(self, [self](int hour) {
    if (auto* list = self.Get()) list->ShowActionTime(hour);
  });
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
