// The people of the mall over long headless runs of the real game: a fresh player's first shop
// earns from customers within a day, and the finished tower accounts for everyone it makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "content/ShopsMgr.h"
#include "game/EnumText.h"
#include "mall/GameTimeLineMgr.h"
#include "mall/SetShopsOrder.h"
#include "people/ClerkNPC.h"
#include "people/CustomerNPC.h"
#include "people/NPC.h"
#include "people/NpcCensus.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/nav/PathAgent.h"
#include "support/FullTower.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// One game hour is 20 s of engine time; a game day 480 s.
constexpr double kHour = 20;

// The first-shop script, then a game day left running: the staffed shop earns from customers.
TEST(PeopleRunTest, TheFirstShopEarnsFromCustomersWithinADay) {
  GameHarness game;
  std::string script = Read(fs::path(MT_SOURCE_DIR) / "docs" / "first-shop.script");
  const std::string shipped = "dump out/first-shop.json";
  ASSERT_NE(script.find(shipped), std::string::npos);
  const fs::path before = game.DataDir() / "before.json";
  const fs::path after = game.DataDir() / "after.json";
  script.replace(script.find(shipped), shipped.size(),
                 "dump " + before.string() + "\nwait " + std::to_string(24 * kHour) + "\ndump " + after.string());
  std::ofstream(game.DataDir() / "day.script", std::ios::binary) << script;
  ASSERT_EQ(game.RunToExit({"--script", (game.DataDir() / "day.script").string()}), GameApp::kOk) << game.BootError();
  nlohmann::json a = nlohmann::json::parse(Read(before), nullptr, false);
  nlohmann::json b = nlohmann::json::parse(Read(after), nullptr, false);
  ASSERT_TRUE(a.is_object() && b.is_object());
  EXPECT_EQ(b["errors"], 0);
  ASSERT_EQ(b["statements"].size(), 1u);
  const nlohmann::json& st = b["statements"][0];
  const int served = st["today"]["served"].get<int>() + st["yesterday"]["served"].get<int>();
  const int income = st["today"]["income"].get<int>() + st["yesterday"]["income"].get<int>();
  EXPECT_GT(served, 0);
  EXPECT_GT(income, 0);
  EXPECT_GT(b["gold"].get<int>(), a["gold"].get<int>()) << "customers' pay outweighs the rent";
  for (const char* kind : {"Customer", "Clerk"}) {
    EXPECT_GT(b["npcs"]["spawned"][kind].get<int>(), 0) << kind;
    EXPECT_GT(b["npcs"]["destroyed"][kind].get<int>(), 0) << kind << " left again";
    EXPECT_EQ(b["npcs"]["spawned"][kind].get<int>() - b["npcs"]["destroyed"][kind].get<int>(),
              b["npcs"]["alive"][kind].get<int>());
  }
  // The list names everyone alive, each with where it is and where it goes.
  for (const nlohmann::json& e : a["npcs"]["list"]) {
    EXPECT_TRUE(e["type"].is_string() && e["name"].is_string() && e["state"].is_string()) << e.dump();
    EXPECT_TRUE(e["position"].is_array() && e["position"].size() == 2) << e.dump();
    EXPECT_TRUE(e["floor"].is_number_integer()) << e.dump();
    EXPECT_TRUE(e["target"].is_string() || e["target"].is_null()) << e.dump();
  }
  EXPECT_FALSE(a["npcs"]["list"].empty()) << "the first fill had begun when the script ended";
  EXPECT_EQ(b["npcs"]["list"].size(),
            b["npcs"]["alive"]["Customer"].get<size_t>() + b["npcs"]["alive"]["Clerk"].get<size_t>() +
                b["npcs"]["alive"]["Fupo"].get<size_t>() + b["npcs"]["alive"]["Tours"].get<size_t>());
}

// What the conservation run remembers of one person.
struct Seen {
  engine::Handle<NPC> npc;
  int bornHour = 0;       // game hours since the run began
  engine::Vec3 anchor{};  // where it stood at the last hour
  bool moved = false;     // it left the anchor since the last hour
  bool wanted = true;     // it wanted to walk at every look since the last hour
};

// Whether the person wants to walk now: movable, with a destination it has not reached.
bool WantsToWalk(NPC* n) {
  engine::PathAgent* agent = n->Agent();
  return agent && agent->canMove && agent->destination && !agent->ReachedDestination();
}

std::vector<NPC*> People() {
  std::vector<NPC*> all;
  for (const auto& r : engine::World::Get().Roots()) r->GetComponentsInChildren<NPC>(all);
  std::erase_if(all, [](NPC* n) { return n->npcType == NPCType::None || n->GetNode()->DestroyQueued(); });
  return all;
}

// Three game days of the finished tower: by kind, spawned - destroyed = alive at every game hour;
// nobody older than a game day; no clerk outside its shop's hours; nobody stuck, that is wanting
// to walk at every look (twice a second) through a whole game hour without leaving its spot.
TEST(PeopleRunTest, TheFullTowerAccountsForEveryoneOverThreeDays) {
  GameHarness game;
  SeedFullTower(game.DataDir());
  ASSERT_TRUE(game.Start()) << game.BootError();
  game.Run(8);
  ASSERT_EQ(SetShopsOrder::ShopsOrder().size(), 9u) << "the tower has nine shops";
  std::vector<Seen> seen;
  int lastHour = GameTimeLineMgr::Instance()->hours;
  int hoursRun = 0;
  long long frame = 0;
  std::map<std::string, long long> peak;
  while (hoursRun < 72 && !::testing::Test::HasFailure()) {
    game.Frames(1);
    const int hour = GameTimeLineMgr::Instance()->hours;
    const bool tick = hour != lastHour;
    if (!tick && ++frame % 30 != 0) continue;
    std::vector<NPC*> alive = People();
    std::erase_if(seen, [](const Seen& s) { return !s.npc; });
    for (NPC* n : alive) {
      auto it = std::find_if(seen.begin(), seen.end(), [n](const Seen& s) { return s.npc.Get() == n; });
      if (it == seen.end()) {
        // No verdict on the hour it came in.
        seen.push_back({n->Self<NPC>(), hoursRun, n->GetNode()->WorldPosition(), false, false});
        continue;
      }
      if ((n->GetNode()->WorldPosition() - it->anchor).Length() > 0.05f) it->moved = true;
      if (!WantsToWalk(n)) it->wanted = false;
    }
    if (!tick) continue;
    lastHour = hour;
    ++hoursRun;
    SCOPED_TRACE("game hour " + std::to_string(hour) + " after " + std::to_string(hoursRun) + " hours");
    std::map<std::string, long long> counted;
    for (NPC* n : alive) ++counted[ToString(n->npcType)];
    for (const char* kind : {"Customer", "Clerk", "Fupo", "Tours"}) {
      EXPECT_EQ(NpcCensus::Spawned(kind) - NpcCensus::Destroyed(kind), counted[kind]) << kind;
      EXPECT_EQ(NpcCensus::Alive(kind), counted[kind]) << kind;
      peak[kind] = std::max(peak[kind], counted[kind]);
    }
    for (const char* kind : {"Bus", "Car"}) EXPECT_GE(NpcCensus::Alive(kind), 0) << kind;
    for (Seen& s : seen) {
      NPC* n = s.npc.Get();
      if (!n) continue;
      EXPECT_LE(hoursRun - s.bornHour, 24) << n->npcName << " (" << ToString(n->npcType) << ") is older than a day";
      engine::Vec3 at = n->GetNode()->WorldPosition();
      EXPECT_FALSE(s.wanted && !s.moved) << n->npcName << " (" << ToString(n->npcType) << ", " << n->StateName()
                                         << ") has not moved for a game hour at " << at.x << ", " << at.y;
      s.anchor = at;
      s.moved = false;
      s.wanted = true;
      if (auto* clerk = dynamic_cast<ClerkNPC*>(n)) {
        const int h = hour == 0 ? 24 : hour;
        const bool inHours = clerk->curHours.startBusinessTime <= h && h <= clerk->curHours.endBusinessTime;
        EXPECT_TRUE(inHours) << clerk->npcName << " of " << ToString(clerk->clerkInShop) << " (" << clerk->StateName()
                             << ") at hour " << hour << " outside " << clerk->curHours.startBusinessTime << "-"
                             << clerk->curHours.endBusinessTime;
      }
    }
  }
  EXPECT_EQ(hoursRun, 72);
  EXPECT_LE(peak["Customer"], 3 + 4 * 9 + 6 * 3) << "the roster's limit plus a few bus loads";
  EXPECT_GT(NpcCensus::Spawned("Customer"), 39) << "the roster refilled over the days";
  EXPECT_GT(NpcCensus::Destroyed("Clerk"), 9) << "clerks came and went every day";
}

}  // namespace
