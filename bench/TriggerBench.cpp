// The trigger check after a fixed step: bodies walking among the mall's areas.
// Each iteration is one call of the check, as the world makes after every fixed step.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/physics/BoxArea.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/TriggerBody.h"

namespace {

// state.range(0) bodies spread over a grid of state.range(1) box areas, a few units apart.
void BM_TriggerCheck(benchmark::State& state) {
  auto& world = engine::World::Get();
  world.Reset();
  int bodies = static_cast<int>(state.range(0));
  int areas = static_cast<int>(state.range(1));
  for (int i = 0; i < areas; ++i) {
    engine::Node* n = engine::Node::Create("Area" + std::to_string(i));
    n->tag = "Point";
    n->SetLocalPosition({static_cast<float>(i % 20) * 3, static_cast<float>(i / 20) * 3, 0});
    n->AddComponent<engine::BoxArea>();
  }
  std::vector<engine::Node*> walkers;
  for (int i = 0; i < bodies; ++i) {
    engine::Node* n = engine::Node::Create("Body" + std::to_string(i));
    n->AddComponent<engine::TriggerBody>();
    walkers.push_back(n);
  }
  float t = 0;
  for (auto _ : state) {
    t += 0.05f;
    for (size_t i = 0; i < walkers.size(); ++i)
      walkers[i]->SetLocalPosition({static_cast<float>(i % 20) * 3 + t, static_cast<float>(i / 20 % 6) * 3, 0});
    engine::Physics2D::Step();
    if (t > 3) t = 0;
  }
  state.counters["bodies"] = bodies;
  state.counters["areas"] = areas;
  world.Reset();
}
BENCHMARK(BM_TriggerCheck)->Args({0, 100})->Args({100, 100})->Args({200, 200})->Unit(benchmark::kMicrosecond);

}  // namespace
