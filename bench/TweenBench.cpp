// One tween step with 1,000 running tweens (scale pop-ins and colour fades,
// endless so the set stays the same), and the cost of starting and killing one.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace {

// Measures the tween manager under a steady load and for short-lived tweens. Both benchmarks share
// the global world and manager, so each clears them and turns auto-drive off before timing, then
// turns it on again. Tint gives the colour fades a component to act on.
struct Tint : engine::Component {
  engine::Color color{1, 1, 1, 1};
};

void BM_TweenStep1000(benchmark::State& state) {
  engine::World::Get().Reset();
  auto& manager = engine::TweenManager::Get();
  manager.KillAll();
  manager.SetAutoDrive(false);
  // Each node carries two tweens, one on its scale and one on its Tint, so 500 nodes make 1,000.
  for (int i = 0; i < 500; ++i) {
    engine::Node* n = engine::Node::Create("N" + std::to_string(i));
    engine::Tweens::Scale(n, 1.0f, 0.35f)->SetLoops(-1)->SetEase(engine::Ease::OutQuart);
    engine::Tweens::GraphicColor(n->AddComponent<Tint>(), engine::Color::Clear(), 1.0f)->SetLoops(-1);
  }
  for (auto _ : state) manager.Step(1.0f / 60);
  // Read before KillAll, while the tweens still count as active.
  state.counters["tweens"] = manager.ActiveCount();
  manager.KillAll();
  manager.SetAutoDrive(true);
  engine::World::Get().Reset();
}
BENCHMARK(BM_TweenStep1000);

void BM_TweenStartAndKill(benchmark::State& state) {
  engine::World::Get().Reset();
  auto& manager = engine::TweenManager::Get();
  manager.KillAll();
  manager.SetAutoDrive(false);
  engine::Node* n = engine::Node::Create("N");
  for (auto _ : state) {
    engine::Tweens::MoveLocal(n, {10, 0, 0}, 1.0f)->SetEase(engine::Ease::Linear);
    // Killing inside the loop keeps tweens from piling up on the one node across iterations.
    engine::Tweens::Kill(n);
  }
  manager.SetAutoDrive(true);
  engine::World::Get().Reset();
}
BENCHMARK(BM_TweenStartAndKill);

}  // namespace
