// One headless frame with 1,000 nodes, each carrying a component that updates every frame.
#include <benchmark/benchmark.h>

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace {

class Spinner : public engine::Component {
 protected:
  void Update() override {
    engine::Node* n = GetNode();
    n->localRotation.z += 90.0f * engine::Time::deltaTime();
    n->localPosition.x += 0.001f;
  }
};

void BM_HeadlessFrame1000Nodes(benchmark::State& state) {
  auto& world = engine::World::Get();
  world.Reset();
  engine::Node* root = engine::Node::Create("Root");
  for (int i = 0; i < 1000; ++i) {
    engine::Node* n = engine::Node::Create("N" + std::to_string(i));
    n->SetParent(root);
    n->AddComponent<Spinner>();
  }
  world.Step(1.0f / 60);  // Start hooks
  for (auto _ : state) world.Step(1.0f / 60);
  state.counters["nodes"] = world.NodeCount();
  world.Reset();
}
BENCHMARK(BM_HeadlessFrame1000Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace
