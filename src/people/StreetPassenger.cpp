#include "people/StreetPassenger.h"

#include <optional>
#include <vector>

#include "game/GameRandom.h"
#include "people/CustomerNPC.h"
#include "people/INpcShop.h"
#include "people/NpcList.h"
#include "people/NpcWorld.h"
#include "people/SAUtil.h"
#include "people/StreetSpawn.h"

// The shared customer creation with the bus's differences: its own template and parent, the gate
// as entrance, a shuffled route, no roster entry and no wait for the shop's hours.
engine::Handle<CustomerNPC> MakeStreetPassenger(const std::string& customerTemplate, engine::Node* gate) {
  if (!gate) return {};
  std::vector<INpcShop*> shops = NpcWorld::Shops();
  if (shops.empty()) return {};
  INpcShop* chosen = shops[GameRandom::Range(0, static_cast<int>(shops.size()))];
  std::optional<ShopHours> hours = NpcWorld::Hours(chosen->NpcShopKind());
  if (!hours) return {};
  std::vector<engine::Handle<engine::Node>> route = SAUtil::RandomSort(NpcList::CustomerRoute());
  auto* customer = SpawnFrom<CustomerNPC>(customerTemplate, gate, "Bus passenger");
  if (!customer) return {};
  const std::string name = "Customer" + std::to_string(GameRandom::Range(1, 12));
  customer->Init(NPCType::Customer, name, gate->Self(), std::move(route), *hours);
  customer->SetMovable(true);
  return customer->Self<CustomerNPC>();
}
