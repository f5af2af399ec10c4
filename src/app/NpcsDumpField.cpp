/*
 * Joins two sources into one JSON object: NpcCensus's counters for each kind, and a walk of the
 * node tree that lists the people in it. The oldest age needs both, so the list is built before
 * that step and moved into the result after it.
 */
#include "app/NpcsDumpField.h"

#include <algorithm>

#include "game/EnumText.h"
#include "people/NPC.h"
#include "people/NpcCensus.h"
#include "people/NpcList.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"

namespace {

// These strings are both the census keys and the values compared with each entry's type, so they
// must match what ToString gives for the NPC types.
constexpr const char* kKinds[] = {"Customer", "Clerk", "Fupo", "Tours"};

void Collect(engine::Node* n, nlohmann::json& list) {
  for (const auto& c : n->Components()) {
    auto* npc = dynamic_cast<NPC*>(c.get());
    if (!npc || c->IsDestroyed() || npc->npcType == NPCType::None) continue;
    engine::Vec3 p = n->WorldPosition();
    engine::Node* target = npc->Destination();
    list.push_back({{"type", ToString(npc->npcType)},
                    {"name", npc->npcName},
                    {"state", npc->StateName()},
                    {"position", {p.x, p.y}},
                    {"floor", npc->CurFloor()},
                    {"hours", npc->hoursLived},
                    {"target", target ? nlohmann::json(target->name) : nlohmann::json()}});
  }
  // Children are visited whether or not this node holds a person, and active state is not checked,
  // so inactive people are listed too.
  for (const auto& ch : n->Children()) Collect(ch.get(), list);
}

}  // namespace

nlohmann::json NpcsDumpField() {
  nlohmann::json out;
  for (const char* k : kKinds) {
    out["alive"][k] = NpcCensus::Alive(k);
    out["spawned"][k] = NpcCensus::Spawned(k);
    out["destroyed"][k] = NpcCensus::Destroyed(k);
  }
  nlohmann::json list = nlohmann::json::array();
  for (const auto& r : engine::World::Get().Roots())
    if (!r->IsDestroyed()) Collect(r.get(), list);
  // The oldest of each kind in game hours, the living and those already gone.
  for (const char* k : kKinds) {
    // With 30 from the census and living people at 12 and 41 hours, the result is 41.
    int oldest = NpcCensus::OldestHours(k);
    for (const auto& e : list)
      if (e["type"] == k) oldest = std::max(oldest, e["hours"].get<int>());
    out["oldestHours"][k] = oldest;
  }
  out["list"] = std::move(list);
  // The roster's limit, once its first fill has begun (null before).
  NpcList* roster = NpcList::Instance();
  out["customerLimit"] = roster && roster->isCustomerFillBegun ? nlohmann::json(roster->customerMax) : nlohmann::json();
  return out;
}
