// A kept component: found once, then used while it lives on the node asked
// about, and searched for again once it is destroyed, replaced or the node changes.
#include "game/KeptComponent.h"

#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"

namespace {

class Gear : public engine::Component {};
// A second component type, which a lookup for Gear must pass over.
class Other : public engine::Component {};

class KeptComponentTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::World::Get().Reset(); }
  void TearDown() override { engine::World::Get().Reset(); }
};

TEST_F(KeptComponentTest, TheKeptGearFollowsDestructionReplacementAndTheNodeAskedAbout) {
  struct Case {
    const char* name;
    // Changes the scene after the first lookup on `a`; returns the node to ask and the gear expected.
    std::pair<engine::Node*, Gear*> (*change)(engine::Node* a, engine::Node* b, Gear* first);
  };
  // In each case both nodes start with a Gear of their own and the one on a is already kept. The
  // lambdas capture nothing, so they convert to the plain function pointer in Case.
  const Case cases[] = {
      {"unchanged",
       [](engine::Node* a, engine::Node*, Gear* first) {
         return std::pair{a, first};
       }},
      {"another type added before it",
       [](engine::Node* a, engine::Node*, Gear* first) {
         a->AddComponent<Other>();
         return std::pair{a, first};
       }},
      {"destroyed at the end of the frame",
       [](engine::Node* a, engine::Node*, Gear* first) {
         engine::Destroy(first);
         // Destroy only queues the component; ending a frame carries it out.
         engine::World::Get().Step(1 / 60.f);
         // The types are spelled out because a deduced pair would hold nullptr_t, and the lambda
         // would no longer fit the function pointer.
         return std::pair<engine::Node*, Gear*>{a, nullptr};
       }},
      {"replaced",
       [](engine::Node* a, engine::Node*, Gear* first) {
         engine::Destroy(first);
         engine::World::Get().Step(1 / 60.f);
         return std::pair{a, a->AddComponent<Gear>()};
       }},
      {"its node destroyed",
       [](engine::Node* a, engine::Node* b, Gear*) {
         // From here a dangles, so the lookup has to ask b.
         engine::DestroyImmediate(a);
         return std::pair{b, b->GetComponent<Gear>()};
       }},
      {"asked about another node",
       [](engine::Node*, engine::Node* b, Gear*) {
         // The first Gear is still alive here, so being alive is not enough: the node asked about
         // must match too.
         return std::pair{b, b->GetComponent<Gear>()};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole test, so each case clears the world itself.
    engine::World::Get().Reset();
    engine::Node* a = engine::Node::Create("a");
    engine::Node* b = engine::Node::Create("b");
    Gear* first = a->AddComponent<Gear>();
    b->AddComponent<Gear>();
    KeptComponent<Gear> kept;
    ASSERT_EQ(kept.On(a), first);
    auto [node, expected] = c.change(a, b, first);
    EXPECT_EQ(kept.On(node), expected);
    // Asks again to check what the lookup before it left behind, including after a null result.
    EXPECT_EQ(kept.On(node), expected) << "asked twice";
  }
}

TEST_F(KeptComponentTest, NoneFoundIsNotKeptSoALaterGearIsSeen) {
  engine::Node* a = engine::Node::Create("a");
  KeptComponent<Gear> kept;
  EXPECT_EQ(kept.On(nullptr), nullptr);
  // This miss must not be remembered, or the Gear added next would go unseen.
  EXPECT_EQ(kept.On(a), nullptr);
  Gear* g = a->AddComponent<Gear>();
  EXPECT_EQ(kept.On(a), g);
}

}  // namespace
