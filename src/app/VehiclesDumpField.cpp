/*
 * Builds one JSON object from two sources: counters per kind from NpcCensus, and a list made by
 * walking the node tree from every root. The two are read separately, so the length of the list
 * need not equal the alive counters.
 */
#include "app/VehiclesDumpField.h"

#include "people/Bus.h"
#include "people/CustomerNPC.h"
#include "people/NpcCensus.h"
#include "people/StreetVehicle.h"
#include "platform/core/World.h"

namespace {

const char* const kKinds[] = {"Bus", "Car"};

void Collect(engine::Node* n, nlohmann::json& list) {
  // Leaves out the whole subtree, so a vehicle below an inactive node is not listed either.
  if (!n->ActiveSelf() || n->DestroyQueued()) return;
  if (auto* v = n->GetComponent<StreetVehicle>()) {
    engine::Vec3 p = n->WorldPosition();
    engine::Node* target = v->Target();
    nlohmann::json passengers;  // a bus's passengers still walking; null for a car
    if (auto* bus = dynamic_cast<Bus*>(v)) {
      int walking = 0;
      // Counts the handles that still lead to a passenger: three entries with one gone give 2.
      for (const auto& c : bus->_touristList) walking += c.Get() ? 1 : 0;
      passengers = walking;
    }
    list.push_back({{"type", v->Kind()},
                    {"name", n->name},
                    {"state", v->State()},
                    {"position", {p.x, p.y}},
                    {"floor", 0},
                    {"target", target ? nlohmann::json(target->name) : nlohmann::json()},
                    {"passengers", passengers}});
  }
  // Children are visited even below a vehicle, and a parent comes before them in the list.
  for (auto& ch : n->Children()) Collect(ch.get(), list);
}

}  // namespace

nlohmann::json VehiclesDumpField() {
  nlohmann::json out = {{"alive", nlohmann::json::object()},
                        {"spawned", nlohmann::json::object()},
                        {"destroyed", nlohmann::json::object()},
                        {"brought", nlohmann::json::object()},
                        {"list", nlohmann::json::array()}};
  for (const char* kind : kKinds) {
    out["alive"][kind] = NpcCensus::Alive(kind);
    out["spawned"][kind] = NpcCensus::Spawned(kind);
    out["destroyed"][kind] = NpcCensus::Destroyed(kind);
    out["brought"][kind] = NpcCensus::Brought(kind);
  }
  for (auto& r : engine::World::Get().Roots()) Collect(r.get(), out["list"]);
  return out;
}
