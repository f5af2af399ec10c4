// Walking agents allocate nothing per frame: the frames of a world of walking agents make
// no more allocations than the same frames of a world of the same nodes standing bare.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/nav/NavFixture.h"
#include "platform/nav/PathAgent.h"

namespace {
std::atomic<long long> allocations{0};
}  // namespace

// Counts every allocation of this test program.
void* operator new(std::size_t n) {
  ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace engine {
namespace {

using navtest::Map;

class PathAgentAllocationTest : public navtest::NavTest {
 protected:
  // Allocations made by 120 frames of 50 nodes on a long corridor, walking or not.
  static long long FramesOf(bool agents) {
    World::Get().Reset();
    navtest::Build(Map{{std::string(200, '.')}});
    for (int i = 0; i < 50; ++i) {
      Node* n = Node::Create("Npc");
      n->SetLocalPosition({0.5f + static_cast<float>(i), 0.5f, 0});
      if (agents) n->AddComponent<PathAgent>()->SetDestinationPoint({199.5f, 0.5f});
    }
    Frames(2);  // first paths found
    long long before = allocations.load();
    Frames(120);
    return allocations.load() - before;
  }
};

TEST_F(PathAgentAllocationTest, WalkingAllocatesNothingPerFrame) {
  long long bare = FramesOf(false);
  long long walking = FramesOf(true);
  EXPECT_EQ(walking, bare);
  // And they did walk.
  for (auto& r : World::Get().Roots()) {
    if (auto* a = r->GetComponent<PathAgent>()) EXPECT_GT(a->DesiredVelocity().x, 0);
  }
}

}  // namespace
}  // namespace engine
