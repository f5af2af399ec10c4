#include "people/NpcList.h"

#include <algorithm>

#include "game/GameRandom.h"
#include "game/MesCallBack.h"
#include "people/ClerkNPC.h"
#include "people/CustomerNPC.h"
#include "people/INpcShop.h"
#include "people/SAUtil.h"
#include "platform/core/Node.h"
#include "platform/core/ReadContext.h"
#include "platform/core/Template.h"
#include "platform/log/Log.h"

namespace {

// Instantiates a template under parent; nullptr (with one error line) when it cannot.
engine::Node* Spawn(const std::string& path, engine::Node* parent) {
  std::string error;
  auto tpl = engine::Template::Load(path, &error);
  // Loading and instantiating share one error string, so the log line carries the message of
  // whichever step failed.
  engine::Node* n = tpl ? tpl->Instantiate(parent, &error) : nullptr;
  if (!n) engine::Log::Error("NpcList: cannot make a person from " + path + ": " + error);
  return n;
}

}  // namespace

void NpcList::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  ctx.Get(fields, "clerkNPC_GO", clerkNPC_GO);
  ctx.Get(fields, "customerNPC_GO", customerNPC_GO);
}

void NpcList::Start() {
  StartRoutine(InitCustomerNpcInfo());
  if (MesCallBack* hub = MesCallBack::Instance()) {
    auto self = Self<NpcList>();
    clerkToken = hub->addClerkNpc.AddFor(self, [self](std::vector<engine::Handle<engine::Node>> pos, int n) {
      if (NpcList* list = self.Get()) list->AddClerkNpc(pos, n);
    });
  }
}

void NpcList::OnDestroy() {
  if (MesCallBack* hub = MesCallBack::Instance(); hub && clerkToken >= 0) hub->addClerkNpc.Remove(clerkToken);
  clerkToken = -1;
}

// Shops without clerks and empty handles are left out. Three shops with 2, 0 and 1 clerks and
// three valid points each give a route of six stops.
std::vector<engine::Handle<engine::Node>> NpcList::CustomerRoute() {
  std::vector<engine::Handle<engine::Node>> route;
  for (INpcShop* shop : NpcWorld::Shops()) {
    if (shop->NpcClerkNum() == 0) continue;
    for (const auto& p : shop->NpcCustomerTargets())
      if (p) route.push_back(p);
  }
  return route;
}

CustomerNPC* NpcList::MakeCustomer(bool shuffle, bool hourTest) {
  std::vector<INpcShop*> shops = NpcWorld::Shops();
  if (shops.empty()) return nullptr;
  INpcShop* chosen = shops[GameRandom::Range(0, static_cast<int>(shops.size()))];
  std::optional<ShopHours> hours = NpcWorld::Hours(chosen->NpcShopKind());
  if (!hours) return nullptr;
  if (hourTest && !ReleasedToday(*hours, NpcWorld::Hour())) return nullptr;
  std::vector<engine::Handle<engine::Node>> route = CustomerRoute();
  if (shuffle) route = SAUtil::RandomSort(route);
  engine::Node* n = Spawn(customerNPC_GO, GetNode());
  CustomerNPC* customer = n ? n->GetComponent<CustomerNPC>() : nullptr;
  if (!customer) {
    if (n) {
      engine::Log::Error("NpcList: " + customerNPC_GO + " has no CustomerNPC");
      engine::Destroy(n);
    }
    return nullptr;
  }
  const std::string name = "Customer" + std::to_string(GameRandom::Range(1, 12));
  engine::Node* start = NpcWorld::StartPos();
  customer->Init(NPCType::Customer, name, start ? start->Self() : engine::Handle<engine::Node>(), std::move(route),
                 *hours);
  return customer;
}

// The one place that lists a customer and raises the count, so a failed attempt changes neither.
bool NpcList::AddListed(bool shuffle, bool hourTest) {
  CustomerNPC* c = MakeCustomer(shuffle, hourTest);
  if (!c) return false;
  customerNpcList.push_back(c->Self<CustomerNPC>());
  ++curCustomerNum;
  return true;
}

engine::Task<> NpcList::InitCustomerNpcInfo() {
  auto settle = engine::Seconds(5);
  co_await settle;
  auto built = engine::Until([] { return NpcWorld::AreaInitOver(); });
  co_await built;
  auto open = engine::Until([] { return !NpcWorld::Shops().empty(); });
  co_await open;
  isCustomerFillBegun = true;
  customerMax = Limit();
  for (int i = 0; i < customerMax; ++i) {
    if (AddListed(true, false)) {
      auto gap = engine::Seconds(3);
      co_await gap;
    }
    // A shop opened during the fill raises the limit the fill goes up to.
    customerMax = Limit();
  }
  isCustomerInitOver = true;
  isCanAddCustomer = true;
}

int NpcList::Limit() const {
  return customerConst + 4 * static_cast<int>(NpcWorld::Shops().size());
}

// A new customer stands until the next hourly tick and walks only when that tick is inside its
// hours: one made in the last hour (or at the closing hour) would stand at the entrance until the
// next opening, holding a place of the roster. Before the opening hour the refill makes none.
bool NpcList::ReleasedToday(const ShopHours& hours, int hour) {
  return hour >= hours.startBusinessTime && CustomerNPC::Walks(hours, hour + 1);
}

// Also refills an empty roster: a mall whose customers all went home at night must fill up
// again in the morning. The limit is taken afresh every step, so a shop that opens or is
// removed counts at once, as it would after a restart.
void NpcList::FixedUpdate() {
  if (!isCustomerInitOver) return;
  customerMax = Limit();
  if (curCustomerNum < customerMax / 2) isCanAddCustomer = true;
  if (!isCanAddCustomer) return;
  isCanAddCustomer = false;
  const int n = customerMax - curCustomerNum;
  for (int i = 0; i < n; ++i) AddCustomerNpc();
}

void NpcList::AddCustomerNpc() {
  AddListed(false, true);
}

void NpcList::AddClerkNpc(const std::vector<engine::Handle<engine::Node>>& targetPos, int _addClerk) {
  SelectedShop sel = NpcWorld::selectedShop ? NpcWorld::selectedShop() : SelectedShop{};
  std::optional<ShopHours> hours = NpcWorld::Hours(sel.curShopName);
  if (!hours) return;
  if (_addClerk < 1 || _addClerk > static_cast<int>(targetPos.size())) {
    engine::Log::Error("NpcList: a hire asks for clerk point " + std::to_string(_addClerk) + " of " +
                       std::to_string(targetPos.size()));
    return;
  }
  MakeClerk(sel.curShopName, sel.floorPos, sel.floorInfo, "xdk" + std::to_string(hours->startBusinessTime),
            {targetPos[FreeClerkPoint(targetPos, static_cast<size_t>(_addClerk - 1))]}, *hours, false);
}

size_t NpcList::FreeClerkPoint(const std::vector<engine::Handle<engine::Node>>& points, size_t asked) {
  // A shop hires with the number of its first point: without a look at who stands where, the new
  // clerk would work on the spot of the one already there.
  auto taken = [](const engine::Node* point) {
    for (INpcShop* shop : NpcWorld::Shops())
      for (const auto& h : shop->NpcClerkList())
        if (engine::Node* n = h.Get())
          if (auto* clerk = n->GetComponent<ClerkNPC>(); clerk && clerk->Workplace() == point) return true;
    return false;
  };
  if (!taken(points[asked].Get())) return asked;
  for (size_t i = 0; i < points.size(); ++i)
    if (points[i] && !taken(points[i].Get())) return i;
  return asked;  // every point has its clerk: the shop turns the new one away
}

ClerkNPC* NpcList::MakeClerk(ShopsTypeEnum kind, FloorPosType pos, FloorInfoType floor, const std::string& name,
                             std::vector<engine::Handle<engine::Node>> route, ShopHours hours, bool alreadyWorking) {
  engine::Node* n = Spawn(clerkNPC_GO, GetNode());
  ClerkNPC* clerk = n ? n->GetComponent<ClerkNPC>() : nullptr;
  if (!clerk) {
    if (n) {
      engine::Log::Error("NpcList: " + clerkNPC_GO + " has no ClerkNPC");
      engine::Destroy(n);
    }
    return nullptr;
  }
  engine::Node* start = NpcWorld::StartPos();
  clerk->Init(NPCType::Clerk, kind, pos, floor, name, start ? start->Self() : engine::Handle<engine::Node>(),
              std::move(route), hours, alreadyWorking);
  return clerk;
}

// Lowers the count only when an entry was erased, so a second call, or one for a customer that was
// never listed, changes nothing.
void NpcList::LeaveRoster(const CustomerNPC* customer) {
  auto it =
      std::find_if(customerNpcList.begin(), customerNpcList.end(),
                   [customer](const engine::Handle<CustomerNPC>& h) { return h.Weak().lock().get() == customer; });
  if (it == customerNpcList.end()) return;
  customerNpcList.erase(it);
  --curCustomerNum;
}
