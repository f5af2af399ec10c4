/*
 * Drives a bus through one visit, steered by trigger areas: Init sends it to the stop, "StopPos"
 * schedules the passengers and the departure, and "EndPos" removes it. Meanwhile the hub's
 * npcSpeed event switches its speed until OnDisable unsubscribes.
 */
#include "people/Bus.h"

#include "game/MesCallBack.h"
#include "people/BusList.h"
#include "people/CustomerNPC.h"
#include "people/NpcCensus.h"
#include "people/NpcWorld.h"
#include "people/StreetPassenger.h"
#include "platform/physics/TriggerArea.h"

Bus::Bus() : StreetVehicle("Bus", 0, 1, "StopPos", "EndPos") {}

void Bus::Init() {
  if (auto* hub = MesCallBack::Instance()) {
    auto self = Self<Bus>();
    speedToken = hub->npcSpeed.AddFor(self, [self](bool isUp) {
      if (auto* b = self.Get()) b->NpcSpeed(isUp);
    });
  }
  PlayFigure("drive");
  DriveToStop();
  // Made while the fast-forward is held: drives fast from the start, like everyone on the street.
  if (NpcWorld::FastForward()) NpcSpeed(false);
}

// True means normal speed and false means fast, hence Init passes false during fast-forward.
void Bus::NpcSpeed(bool isUp) {
  if (auto* agent = Agent()) agent->maxSpeed = isUp ? kSpeed : kFastSpeed;
}

void Bus::OnDisable() {
  // A token of 0 means not subscribed, so a second disable does nothing.
  if (speedToken == 0) return;
  if (auto* hub = MesCallBack::Instance()) hub->npcSpeed.Remove(speedToken);
  speedToken = 0;
}

void Bus::GenerateNpc() {
  _touristList.clear();
  BusList* list = BusList::Instance();
  engine::Node* gate = BusList::Waypoint(9);
  if (!list || !gate) return;
  for (int i = 0; i < kPassengers; ++i) {
    // Only passengers really made are listed and counted in the census.
    if (auto c = MakeStreetPassenger(list->CustomerNPCTemplate, gate)) {
      _touristList.push_back(c);
      NpcCensus::Bring(Kind());
    }
  }
}

void Bus::SwitchBusAnimation() {
  DriveAway();
}

void Bus::OnTriggerEnter(engine::TriggerArea& area) {
  const std::string& tag = area.Tag();
  if (tag == "StopPos") {
    MarkStopped();
    auto self = Self<Bus>();
    Invoke(
        [self] {
          if (auto* b = self.Get()) b->GenerateNpc();
        },
        kPassengerDelay);
    // Both delays count from the stop, so kDriveOnDelay must be the longer one for passengers to
    // appear before the bus leaves.
    Invoke(
        [self] {
          if (auto* b = self.Get()) b->SwitchBusAnimation();
        },
        kDriveOnDelay);
  } else if (tag == "EndPos") {
    Remove("reached the end of the street");
  }
}
