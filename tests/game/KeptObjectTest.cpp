// A kept pointer: the object while it lives, nothing once it is destroyed, even
// when something still holds it or a new object takes its place in memory.
#include "game/KeptObject.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"

namespace {

class Gear : public engine::Component {};

class KeptObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::World::Get().Reset(); }
  void TearDown() override { engine::World::Get().Reset(); }
};

TEST_F(KeptObjectTest, AComponentIsKeptUntilItIsDestroyedEvenWhileStillHeld) {
  engine::Node* a = engine::Node::Create("a");
  Gear* g = a->AddComponent<Gear>();
  KeptObject<Gear> kept;
  EXPECT_EQ(kept.Get(), nullptr) << "nothing kept yet";
  kept.Keep(g);
  EXPECT_EQ(kept.Get(), g);
  std::shared_ptr<Gear> held = g->Self<Gear>().Lock();
  engine::Destroy(g);
  EXPECT_EQ(kept.Get(), g) << "queued for the end of the frame, it is there until then, as for a handle";
  engine::World::Get().Step(1 / 60.f);
  EXPECT_EQ(kept.Get(), nullptr) << "held, but destroyed";
  kept.Keep(nullptr);
  EXPECT_EQ(kept.Get(), nullptr);
}

TEST_F(KeptObjectTest, ANodeDestroyedAndRebuiltIsNotTakenForTheOld) {
  KeptObject<const engine::Node> kept;
  for (int i = 0; i < 8; ++i) {
    engine::Node* n = engine::Node::Create("n");
    kept.Keep(n);
    ASSERT_EQ(kept.Get(), n);
    engine::DestroyImmediate(n);
    // A new node may well sit where the old one was.
    engine::Node* again = engine::Node::Create("n");
    EXPECT_EQ(kept.Get(), nullptr) << "round " << i << (again == n ? " (same address)" : "");
    engine::DestroyImmediate(again);
  }
}

TEST_F(KeptObjectTest, AnObjectTheEngineDoesNotOwnIsNeverReportedAlive) {
  Gear loose;
  KeptObject<Gear> kept;
  kept.Keep(&loose);
  EXPECT_EQ(kept.Get(), nullptr);
}

}  // namespace
