// The street of the real scene, headless after the first-shop script: the
// evening car and the rich lady, the morning guide, a summoned tour bus whose
// passengers pay the staffed shop, and three game days in which every visitor
// and vehicle made is ended.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <vector>

#include "game/MesCallBack.h"
#include "mall/GameTimeLineMgr.h"
#include "mall/SetShopsOrder.h"
#include "people/Bus.h"
#include "people/BusList.h"
#include "people/CarList.h"
#include "people/CustomerNPC.h"
#include "people/NpcCensus.h"
#include "people/StreetVisitor.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Plays the shipped first-shop script (without its dump and quit) on the harness, then `extra`.
bool PlayFirstShop(GameHarness& game, const std::string& extra = "") {
  std::string script = Read(fs::path(MT_SOURCE_DIR) / "docs" / "first-shop.script");
  for (const char* cut : {"dump out/first-shop.json\n", "quit\n"}) {
    size_t at = script.find(cut);
    if (at != std::string::npos) script.erase(at, std::string(cut).size());
  }
  script += extra + "wait 604800\n";
  const fs::path file = game.DataDir() / "street.script";
  std::ofstream(file, std::ios::binary) << script;
  // The developer's keys on: a test may speed the clock up with A.
  if (!game.Start({"--dev-keys", "--script", file.string()})) return false;
  game.Run(25);
  return !SetShopsOrder::ShopsOrder().empty() && BusList::Instance() && CarList::Instance();
}

// Puts the game clock a few minutes before an hour.
void ClockTo(int hours, int minutes) {
  GameTimeLineMgr* clock = GameTimeLineMgr::Instance();
  clock->hours = hours;
  clock->minutes = minutes;
  clock->curMinutes = static_cast<float>(minutes);
}

// Every street visitor and vehicle alive in the scene, by census kind.
std::map<std::string, std::vector<engine::Handle<engine::Component>>> StreetPeople() {
  std::map<std::string, std::vector<engine::Handle<engine::Component>>> out;
  std::vector<engine::Node*> stack;
  for (auto& r : engine::World::Get().Roots()) stack.push_back(r.get());
  while (!stack.empty()) {
    engine::Node* n = stack.back();
    stack.pop_back();
    if (n->DestroyQueued()) continue;
    if (auto* v = n->GetComponent<StreetVehicle>()) out[v->Kind()].push_back(v->Self());
    if (auto* p = n->GetComponent<StreetVisitor>()) out[ToString(p->npcType)].push_back(p->Self());
    for (auto& ch : n->Children()) stack.push_back(ch.get());
  }
  return out;
}

TEST(StreetSceneTest, EveningCarBringsTheLadyWhoWaitsTwoHoursAndGoes) {
  GameHarness game;
  ASSERT_TRUE(PlayFirstShop(game)) << game.BootError();
  std::vector<std::pair<NPCType, bool>> moves;
  MesCallBack::Instance()->npcPanelMove.Add([&](NPCType t, bool s) { moves.emplace_back(t, s); });
  ClockTo(19, 55);
  ASSERT_TRUE(game.RunUntil([] { return NpcCensus::Spawned("Car") == 1; }, 10));
  ASSERT_TRUE(game.RunUntil([&] { return !moves.empty(); }, 30)) << "the lady never reached her spot";
  EXPECT_EQ(moves[0], std::make_pair(NPCType::Fupo, true));
  EXPECT_EQ(GameTimeLineMgr::Instance()->hours, 20);
  nlohmann::json npcs = game.Dump()["npcs"];
  EXPECT_EQ(npcs["alive"]["Fupo"], 1);
  int waiting = 0;
  for (const auto& row : npcs["list"])
    if (row["type"] == "Fupo" && row["state"] == "waiting") ++waiting;
  EXPECT_EQ(waiting, 1) << npcs["list"].dump();
  EXPECT_TRUE(game.RunUntil([] { return NpcCensus::Destroyed("Car") == 1; }, 30)) << "the car never drove off";
  // She leaves at the 22 o'clock tick and is gone soon after.
  ASSERT_TRUE(game.RunUntil([&] { return moves.size() == 2; }, 45));
  EXPECT_EQ(moves[1], std::make_pair(NPCType::Fupo, false));
  EXPECT_EQ(GameTimeLineMgr::Instance()->hours, 22);
  EXPECT_TRUE(game.RunUntil([] { return NpcCensus::Destroyed("Fupo") == 1; }, 60));
  EXPECT_EQ(NpcCensus::Alive("Fupo"), 0);
  nlohmann::json vehicles = game.Dump()["vehicles"];
  EXPECT_EQ(vehicles["spawned"]["Car"], 1);
  EXPECT_EQ(vehicles["alive"]["Car"], 0);
  EXPECT_TRUE(vehicles["list"].empty());
  EXPECT_EQ(game.Dump()["errors"], 0) << "error lines in the log";
}

TEST(StreetSceneTest, ARestartWhileTheLadyWaitsEndsHerVisitAndTheNextEveningBringsHerAgain) {
  GameHarness game;
  ASSERT_TRUE(PlayFirstShop(game)) << game.BootError();
  std::vector<std::pair<NPCType, bool>> moves;
  MesCallBack::Instance()->npcPanelMove.Add([&](NPCType t, bool s) { moves.emplace_back(t, s); });
  ClockTo(19, 55);
  ASSERT_TRUE(game.RunUntil([&] { return !moves.empty(); }, 40));
  ASSERT_TRUE(game.Restart()) << game.BootError();
  game.Run(5);
  nlohmann::json d = game.Dump();
  EXPECT_EQ(d["npcs"]["alive"]["Fupo"], 0) << "visitors are not kept across a restart";
  EXPECT_TRUE(d["vehicles"]["list"].empty());
  std::vector<std::pair<NPCType, bool>> after;
  MesCallBack::Instance()->npcPanelMove.Add([&](NPCType t, bool s) { after.emplace_back(t, s); });
  // The stored hour (20) comes back; nothing is left to leave at 22.
  EXPECT_EQ(GameTimeLineMgr::Instance()->hours, 20);
  ClockTo(21, 58);
  game.Run(3);
  EXPECT_TRUE(after.empty());
  ClockTo(19, 58);
  ASSERT_TRUE(game.RunUntil([&] { return !after.empty(); }, 40)) << "no lady the next evening";
  EXPECT_EQ(after[0], std::make_pair(NPCType::Fupo, true));
  EXPECT_EQ(game.Dump()["errors"], 0);
}

TEST(StreetSceneTest, ScriptedBusBringsPassengersWhoPayTheStaffedShop) {
  GameHarness game;
  // The script summons the bus 60 s after the shop is built: 10:35 on the clock set below.
  ASSERT_TRUE(PlayFirstShop(game, "wait 35\nbus\n")) << game.BootError();
  ClockTo(9, 55);
  ASSERT_TRUE(game.RunUntil([] { return NpcCensus::Spawned("Tours") == 1; }, 5)) << "no guide at 10";
  ASSERT_TRUE(game.RunUntil([] { return NpcCensus::Spawned("Bus") == 1; }, 40));
  engine::Handle<Bus> bus = BusList::Instance()->bus;
  ASSERT_TRUE(bus);
  const long long customersBefore = NpcCensus::Spawned("Customer");
  ASSERT_TRUE(game.RunUntil([&] { return !bus || bus->CurrentLeg() == StreetVehicle::Leg::Away; }, 60));
  ASSERT_TRUE(bus);
  std::vector<engine::Handle<CustomerNPC>> passengers = bus->_touristList;
  ASSERT_FALSE(passengers.empty());
  EXPECT_LE(passengers.size(), 6u);
  EXPECT_GE(NpcCensus::Spawned("Customer") - customersBefore, static_cast<long long>(passengers.size()));
  SetShopsOrder* shop = SetShopsOrder::ShopsOrder().front().Get();
  ASSERT_NE(shop, nullptr);
  const int ledger = shop->curShopMoneyNum;
  auto visited = [&] {
    for (const auto& c : passengers)
      if (c && c->_isCrash) return true;
    return false;
  };
  ASSERT_TRUE(game.RunUntil(visited, 120)) << "no passenger reached the shop";
  EXPECT_FALSE(shop->NpcClerkList().empty()) << "the shop was staffed";
  EXPECT_GT(shop->curShopMoneyNum, ledger);
  EXPECT_TRUE(game.RunUntil([&] { return !bus; }, 60)) << "the bus never reached its end";
  EXPECT_TRUE(game.RunUntil(
      [&] {
        for (const auto& c : passengers)
          if (c) return false;
        return true;
      },
      600))
      << "a passenger never left";
  EXPECT_EQ(game.Dump()["errors"], 0) << "error lines in the log";
}

TEST(StreetSceneTest, ThreeGameDaysEndEveryVisitorAndVehicle) {
  GameHarness game;
  ASSERT_TRUE(PlayFirstShop(game)) << game.BootError();
  // Faster game hours (the A key), and a tour bus every morning at 11 as if the reward were watched.
  engine::Input::InjectKey(engine::Key("a"));
  std::map<const engine::Component*, int> firstSeen;
  std::vector<std::string> faults;
  int ticks = 0;
  std::map<std::string, long long> spawnedAtStart;
  const char* kinds[] = {"Fupo", "Tours", "Bus", "Car"};
  for (const char* k : kinds) spawnedAtStart[k] = NpcCensus::Spawned(k);
  MesCallBack::Instance()->doActionTime.Add([&](int hour) {
    ++ticks;
    if (hour == 11) BusList::Instance()->GenerateBus();
    auto alive = StreetPeople();
    // Only the living are kept, so an address reused by a newcomer starts afresh.
    std::map<const engine::Component*, int> seen;
    for (const char* k : kinds) {
      if (NpcCensus::Spawned(k) - NpcCensus::Destroyed(k) != static_cast<long long>(alive[k].size()))
        faults.push_back("tick " + std::to_string(ticks) + ": " + k + " census " + std::to_string(NpcCensus::Alive(k)) +
                         " but " + std::to_string(alive[k].size()) + " alive");
      for (const auto& h : alive[k]) {
        auto it = firstSeen.find(h.Get());
        int since = it == firstSeen.end() ? ticks : it->second;
        seen[h.Get()] = since;
        if (ticks - since > 24)
          faults.push_back(std::string(k) + " stayed longer than a game day (tick " + std::to_string(ticks) + ")");
      }
    }
    firstSeen = std::move(seen);
  });
  const int days = 3;
  ASSERT_TRUE(game.RunUntil([&] { return ticks >= 24 * days; }, 24 * days * 60.0 / 9 + 60));
  EXPECT_TRUE(faults.empty()) << faults.front() << " (" << faults.size() << " faults)";
  for (const char* k : {"Fupo", "Tours", "Car", "Bus"})
    EXPECT_EQ(NpcCensus::Spawned(k) - spawnedAtStart[k], days) << k << ": one a day";
  // A day later nothing of the last evening is left in the street.
  for (const char* k : kinds) EXPECT_LE(NpcCensus::Alive(k), 1) << k;
}

}  // namespace
