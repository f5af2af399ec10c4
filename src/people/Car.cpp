/*
 * Drives the rich lady's car through one visit: Init sends it to the stop, the stop area triggers
 * GenerateNpc and a delayed SwitchBusAnimation, and the end area removes it.
 */
#include "people/Car.h"

#include "people/BusList.h"
#include "people/FupoNPC.h"
#include "people/NpcCensus.h"
#include "people/StreetSpawn.h"
#include "platform/physics/TriggerArea.h"

Car::Car() : StreetVehicle("Car", 4, 5, "CarStatPos", "CarEndPos") {}

void Car::Init() {
  PlayFigure("drive");
  DriveToStop();
  if (auto* agent = Agent()) agent->maxSpeed = kSpeed;
}

void Car::GenerateNpc() {
  // Set before the early returns, so a failed spawn is not tried again when the stop area fires
  // once more.
  _IsTrigger = true;
  BusList* list = BusList::Instance();
  engine::Node* door = BusList::Waypoint(6);
  if (!list || !door) return;
  auto* lady = SpawnFrom<FupoNPC>(list->_fupoNPC, door, "Car rich lady");
  if (!lady) return;
  _fupoNPC = lady->Self<FupoNPC>();
  NpcCensus::Bring(Kind());
  lady->Init();
}

void Car::SwitchBusAnimation() {
  DriveAway();
}

void Car::OnTriggerEnter(engine::TriggerArea& area) {
  const std::string& tag = area.Tag();
  if (tag == "CarStatPos") {
    if (_IsTrigger) return;
    MarkStopped();
    GenerateNpc();
    // The delayed call holds a handle, because the car may be gone when it runs.
    auto self = Self<Car>();
    Invoke(
        [self] {
          if (auto* c = self.Get()) c->SwitchBusAnimation();
        },
        kDriveOnDelay);
  } else if (tag == "CarEndPos") {
    Remove("reached the end of the street");
  }
}
