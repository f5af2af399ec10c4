#pragma once
// The roster of the mall's people: it fills the mall with customers once the
// building is ready (one every 3 s up to the limit of 3 + 4 per operating
// shop), refills it whenever it drops below half, and makes the extra clerk a
// hire asks for. The limit follows the operating shops all session long: a shop
// opened or removed changes it at once, as a restart would. Customers and clerks are children of its node; the shops make
// their own clerks through MakeClerk.
#include <string>
#include <vector>

#include "game/FloorInfoType.h"
#include "game/FloorPosType.h"
#include "game/ShopsTypeEnum.h"
#include "game/YaSingleMono.h"
#include "people/NpcWorld.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

class ClerkNPC;
class CustomerNPC;

/// The roster (last created instance wins).
class NpcList : public YaSingleMono<NpcList> {
 public:
  /// Template of every clerk.
  std::string clerkNPC_GO = "Prefabs/People/ClerkNPC";
  /// Template of every roster customer.
  std::string customerNPC_GO = "Prefabs/People/CustomerNPC";
  /// The roster customers now in the mall.
  std::vector<engine::Handle<CustomerNPC>> customerNpcList;
  /// Base part of the customer limit.
  int customerConst = 3;
  /// The customer limit: customerConst + 4 per operating shop, from the first fill on.
  int customerMax = 30;
  /// Number of roster customers now in the mall.
  int curCustomerNum = 0;
  /// The first fill has finished.
  bool isCustomerInitOver = false;
  /// A refill is due.
  bool isCanAddCustomer = false;
  /// The first fill has begun (a shop operates and the building is ready): the limit is worked out.
  bool isCustomerFillBegun = false;

  /// The limit the operating shops give now.
  int Limit() const;
  /// Whether a customer made now for a shop of these hours starts walking on this game day: it
  /// stands until the next hourly tick, which must fall inside the hours (the refill's hour test).
  static bool ReleasedToday(const ShopHours& hours, int hour);

  /// The first fill: waits for the building and a shop, then one customer every 3 s up to the limit.
  engine::Task<> InitCustomerNpcInfo();
  /// One refill attempt (no customer when the chosen shop is closed at this hour).
  void AddCustomerNpc();
  /// Makes the extra clerk of a hire for the selected shop, walking in to targetPos[_addClerk - 1], or,
  /// when a clerk already works there, to the first point no clerk works at.
  void AddClerkNpc(const std::vector<engine::Handle<engine::Node>>& targetPos, int _addClerk);
  /// Makes one customer under the roster's node (not listed); nullptr when the chosen shop has no hours,
  /// or (hourTest) is closed at this hour. shuffle mixes the route.
  CustomerNPC* MakeCustomer(bool shuffle, bool hourTest);
  /// Makes one clerk under the roster's node and sets it up; nullptr without a template.
  ClerkNPC* MakeClerk(ShopsTypeEnum kind, FloorPosType pos, FloorInfoType floor, const std::string& name,
                      std::vector<engine::Handle<engine::Node>> route, ShopHours hours, bool alreadyWorking);
  /// The index of the clerk point a new clerk takes: asked, unless a clerk works there; then the first
  /// point free of clerks (asked again when none is).
  static size_t FreeClerkPoint(const std::vector<engine::Handle<engine::Node>>& points, size_t asked);
  /// Takes a customer off the roster (nothing when it is not listed).
  void LeaveRoster(const CustomerNPC* customer);
  /// The customer route of the operating shops: every customer point of each shop with clerks.
  static std::vector<engine::Handle<engine::Node>> CustomerRoute();

  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

 protected:
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  bool AddListed(bool shuffle, bool hourTest);
  int clerkToken = -1;
};
