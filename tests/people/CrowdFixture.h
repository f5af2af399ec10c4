#pragma once
// A tiny mall for the tests of customers, clerks and the roster: the hub, the
// roster with the shipped person templates, an entrance, one elevator stop per
// floor, and hand-made shops (a node per shop with its customer and clerk
// points) that keep their own till. The people's hooks are wired to the
// fixture: the hour, the shop hours, the gold, the comments and the bubbles are
// plain fields the tests set and read.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "game/MesCallBack.h"
#include "people/ClerkNPC.h"
#include "people/CustomerNPC.h"
#include "people/INpcShop.h"
#include "people/NpcCensus.h"
#include "people/NpcList.h"
#include "people/NpcWorld.h"
#include "platform/core/Node.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/nav/NavGrid.h"
#include "platform/nav/PathAgent.h"
#include "platform/physics/BoxArea.h"
#include "platform/store/PrefStore.h"
#include "platform/tween/TweenManager.h"

namespace crowdtest {

/// A shop of the tiny mall: its till counts what it was paid.
class FakeShop : public engine::Component, public INpcShop {
 public:
  FloorInfoType floor = FloorInfoType::Floor1;
  FloorPosType plot = FloorPosType::Left;
  ShopsTypeEnum kind = ShopsTypeEnum::HotPotShop;
  int clerkNum = 1;
  int income = 7;
  int ledger = 0;
  int* gold = nullptr;
  std::vector<int>* floats = nullptr;
  std::vector<engine::Handle<engine::Node>> clerks;
  std::vector<engine::Handle<engine::Node>> customerPoints;
  std::vector<engine::Handle<engine::Node>> clerkPoints;
  std::vector<std::pair<int, ShopMoneyKind>> payments;
  std::function<void()> onPaid;

  engine::Node* NpcShopNode() const override { return GetNode(); }
  FloorInfoType NpcShopFloor() const override { return floor; }
  FloorPosType NpcShopPlot() const override { return plot; }
  ShopsTypeEnum NpcShopKind() const override { return kind; }
  int NpcClerkNum() const override { return clerkNum; }
  int NpcIncome() const override { return income; }
  std::vector<engine::Handle<engine::Node>>& NpcClerkList() override { return clerks; }
  const std::vector<engine::Handle<engine::Node>>& NpcCustomerTargets() const override { return customerPoints; }
  void NpcShopAddMoney(int money, ShopMoneyKind why) override {
    ledger += money;
    if (gold) *gold += money;
    if (floats) floats->push_back(money);
    payments.emplace_back(money, why);
    if (onPaid) onPaid();
  }
};

class CrowdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    roster = nullptr;
    lifts.clear();
    shops.clear();
    hours.clear();
    hour = 12;
    gold = 0;
    floats.clear();
    comments.clear();
    bubbles.clear();
    selected = {};
    engine::Log::SetEcho(false);
    engine::World::Get().Reset();
    engine::TweenManager::Get().KillAll();
    engine::Template::ClearCache();
    engine::Resources::SetRoot(MT_SOURCE_DIR "/Resources");
    RegisterAllComponents();
    static std::atomic<int> counter{0};
    dir = std::filesystem::temp_directory_path() /
          ("malltower-crowd-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    engine::PrefStore::Shared().Open((dir / "prefs.db").string());
    NpcCensus::Reset();
    NpcWorld::Clear();
    hub = engine::Node::Create("MesCallBack")->AddComponent<MesCallBack>();
    start = engine::Node::Create("StartPos");
    start->SetLocalPosition({-10, 0, 0});
    for (int f = 0; f <= 6; ++f) {
      engine::Node* lift = engine::Node::Create("Lift" + std::to_string(f));
      lift->SetLocalPosition({5, 11.0f * f, 0});
      lifts.push_back(lift);
    }
    // One open walkable field over the whole tiny tower.
    engine::Node* grid = engine::Node::Create("Grid");
    auto* nav = grid->AddComponent<engine::NavGrid>();
    nav->center = {0, 33};
    nav->size = {40, 80};
    engine::Node* field = engine::Node::Create("Field");
    field->tag = "Walkable";
    field->SetLocalPosition({0, 33, 0});
    field->AddComponent<engine::BoxArea>()->SetSize({40, 80});
    nav->Scan();
    hours[ShopsTypeEnum::HotPotShop] = {ShopsTypeEnum::HotPotShop, 8, 22};
    hours[ShopsTypeEnum::PetShop] = {ShopsTypeEnum::PetShop, 9, 21};
    hours[ShopsTypeEnum::MilkTeaShop] = {ShopsTypeEnum::MilkTeaShop, 9, 21};
    hours[ShopsTypeEnum::ToyShop] = {ShopsTypeEnum::ToyShop, 9, 21};
    NpcWorld::shops = [this] {
      std::vector<INpcShop*> out;
      for (auto& h : shops)
        if (FakeShop* s = h.Get()) out.push_back(s);
      return out;
    };
    NpcWorld::startPos = [this] { return start; };
    NpcWorld::elevatorPos = [this](int f) { return f >= 0 && f < 7 ? lifts[f] : nullptr; };
    NpcWorld::areaInitOver = [] { return true; };
    NpcWorld::hour = [this] { return hour; };
    NpcWorld::hours = [this](ShopsTypeEnum k) -> std::optional<ShopHours> {
      auto it = hours.find(k);
      return it == hours.end() ? std::nullopt : std::optional<ShopHours>(it->second);
    };
    NpcWorld::animEntry = [](int i) -> std::string {
      static const char* names[] = {"walk", "idle", "walk_back", "work"};
      return i >= 0 && i < 4 ? names[i] : "";
    };
    NpcWorld::localized = [](const std::string& key) { return "text of " + key; };
    NpcWorld::comment = [this](const std::string& text, const std::string& who) {
      comments.push_back(who + ": " + text);
    };
    NpcWorld::bubble = [this](engine::Node*, const std::string& text, engine::Node*) { bubbles.push_back(text); };
    NpcWorld::settle = [this](int w) { gold += w; };
    NpcWorld::floatAmount = [this](int w) { floats.push_back(w); };
    NpcWorld::selectedShop = [this] { return selected; };
  }
  void TearDown() override {
    engine::TweenManager::Get().KillAll();
    engine::World::Get().Reset();
    NpcWorld::Clear();
    engine::PrefStore::Shared().Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  /// The roster (its first fill starts on the first frame).
  NpcList* Roster() {
    if (!roster) roster = engine::Node::Create("NpcList")->AddComponent<NpcList>();
    return roster;
  }

  /// A shop on a floor with customer points and clerk points (each point an area of its tag).
  FakeShop* Shop(ShopsTypeEnum kind, FloorInfoType floor, FloorPosType plot, int customerPoints = 1,
                 int clerkPoints = 2, int clerkNum = 1) {
    engine::Node* n = engine::Node::Create(ToString(kind));
    n->SetLocalPosition({0, 11.0f * static_cast<int>(floor), 0});
    FakeShop* s = n->AddComponent<FakeShop>();
    s->kind = kind;
    s->floor = floor;
    s->plot = plot;
    s->clerkNum = clerkNum;
    s->gold = &gold;
    s->floats = &floats;
    for (int i = 0; i < customerPoints; ++i) s->customerPoints.push_back(Point(n, "CustomerTargetPos", i)->Self());
    for (int i = 0; i < clerkPoints; ++i) s->clerkPoints.push_back(Point(n, "ClerkTargetPos", i)->Self());
    shops.push_back(s->Self<FakeShop>());
    return s;
  }

  /// A child area with a tag, 2 units to the right per index.
  static engine::Node* Point(engine::Node* parent, const std::string& tag, int i) {
    engine::Node* p = engine::Node::Create(tag + std::to_string(i));
    p->SetParent(parent);
    p->tag = tag;
    p->SetLocalPosition({-4.0f - 2.0f * i, 0, 0});
    p->AddComponent<engine::BoxArea>();
    return p;
  }

  /// A free-standing area with a tag (the elevator door, the entrance, the bus stop).
  engine::TriggerArea* Area(const std::string& tag) {
    engine::Node* p = engine::Node::Create(tag);
    p->tag = tag;
    p->SetLocalPosition({100, 100, 0});
    return p->AddComponent<engine::BoxArea>();
  }

  /// One customer made as the roster's first fill makes it, listed.
  CustomerNPC* Customer() {
    NpcList* r = Roster();
    CustomerNPC* c = r->MakeCustomer(false, false);
    if (c) {
      r->customerNpcList.push_back(c->Self<CustomerNPC>());
      ++r->curCustomerNum;
    }
    return c;
  }

  /// One clerk of a shop, for its clerk point j.
  ClerkNPC* Clerk(FakeShop* s, int j = 0, bool already = false) {
    return Roster()->MakeClerk(s->kind, s->plot, s->floor, "xdk", {s->clerkPoints[j]}, hours[s->kind], already);
  }

  /// Steps frames of 1/60 s for the given game seconds.
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) engine::World::Get().Step(1.0f / 60);
  }

  /// Runs until the clerk stands at its workplace, at most the given seconds; whether it did.
  bool RunUntilWorking(ClerkNPC* c, double seconds) {
    for (double t = 0; t < seconds && !c->isDestination; t += 1.0 / 60) engine::World::Get().Step(1.0f / 60);
    return c->isDestination;
  }
  /// Runs until the person is gone, at most the given seconds; whether it went.
  template <class T>
  bool RunUntilGone(engine::Handle<T> h, double seconds) {
    for (double t = 0; t < seconds && h; t += 1.0 / 60) engine::World::Get().Step(1.0f / 60);
    return !h;
  }

  static bool Movable(NPC* npc) { return npc->Agent() && npc->Agent()->canMove; }

  std::filesystem::path dir;
  MesCallBack* hub = nullptr;
  NpcList* roster = nullptr;
  engine::Node* start = nullptr;
  std::vector<engine::Node*> lifts;
  std::vector<engine::Handle<FakeShop>> shops;
  std::map<ShopsTypeEnum, ShopHours> hours;
  int hour = 12;
  int gold = 0;
  std::vector<int> floats;
  std::vector<std::string> comments;
  std::vector<std::string> bubbles;
  SelectedShop selected;
};

}  // namespace crowdtest
