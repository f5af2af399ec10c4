// The headless frame side by side with its bare baseline: a plain loop of virtual Update
// calls over N objects doing the same work on N nodes. The ratio of the two is what the
// engine's frame walk adds; it is robust to a loaded machine where the absolute figures are
// not. Each pair runs twice: first in a process that has never had a second thread, then
// after a thread has been started and joined (as in the windowed game), which makes every
// shared_ptr reference count atomic for the rest of the process. The threaded variants
// are registered last so that the single-threaded ones really run single-threaded.
#include <benchmark/benchmark.h>

#include <sys/single_threaded.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace {

// What every updating object does each frame.
inline void Spin(engine::Node* n, float dt) {
  n->SetLocalRotation(n->LocalRotation().WithZ(n->LocalRotation().z + 90.0f * dt));
  n->SetLocalPosition(n->LocalPosition().WithX(n->LocalPosition().x + 0.001f));
}

class Spinner : public engine::Component {
 protected:
  void Update() override { Spin(GetNode(), engine::Time::deltaTime()); }
};

// The baseline: the same work behind a virtual call, in a plain vector.
class PlainBehaviour {
 public:
  virtual ~PlainBehaviour() = default;
  virtual void Update() = 0;
};

class PlainSpinner : public PlainBehaviour {
 public:
  explicit PlainSpinner(engine::Node* n) : node(n) {}
  void Update() override { Spin(node, engine::Time::deltaTime()); }

 private:
  engine::Node* node;
};

// N nodes under one root; with spinners, each carries one Spinner component.
engine::Node* BuildNodes(int count, bool spinners, std::vector<engine::Node*>* out) {
  engine::World::Get().Reset();
  engine::Node* root = engine::Node::Create("Root");
  for (int i = 0; i < count; ++i) {
    engine::Node* n = engine::Node::Create("N" + std::to_string(i));
    n->SetParent(root);
    if (spinners) n->AddComponent<Spinner>();
    if (out) out->push_back(n);
  }
  return root;
}

void MarkThreading(benchmark::State& state) {
  state.counters["singleThreaded"] = __libc_single_threaded ? 1 : 0;
}

void PlainVirtualUpdateLoop(benchmark::State& state) {
  std::vector<engine::Node*> nodes;
  BuildNodes(static_cast<int>(state.range(0)), false, &nodes);
  std::vector<std::unique_ptr<PlainBehaviour>> objects;
  objects.reserve(nodes.size());
  for (auto* n : nodes) objects.push_back(std::make_unique<PlainSpinner>(n));
  for (auto _ : state) {
    for (auto& o : objects) o->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  MarkThreading(state);
  engine::World::Get().Reset();
}

void HeadlessFrame(benchmark::State& state) {
  auto& world = engine::World::Get();
  BuildNodes(static_cast<int>(state.range(0)), true, nullptr);
  world.Step(1.0f / 60);  // Start hooks
  for (auto _ : state) world.Step(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["nodes"] = world.NodeCount();
  MarkThreading(state);
  world.Reset();
}

// Starts and joins one thread, once: from then on the process counts references atomically.
void HaveHadAThread() {
  static bool done = [] {
    std::thread([] {}).join();
    return true;
  }();
  (void)done;
}

void BM_PlainVirtualUpdateLoop(benchmark::State& state) {
  PlainVirtualUpdateLoop(state);
}
void BM_HeadlessFrame(benchmark::State& state) {
  HeadlessFrame(state);
}
void BM_PlainVirtualUpdateLoopAfterThread(benchmark::State& state) {
  HaveHadAThread();
  PlainVirtualUpdateLoop(state);
}
void BM_HeadlessFrameAfterThread(benchmark::State& state) {
  HaveHadAThread();
  HeadlessFrame(state);
}

// Each size's pair runs back to back, so the two see the same machine load.
const bool registered = [] {
  struct Pair {
    const char* plain;
    const char* frame;
    void (*plainFn)(benchmark::State&);
    void (*frameFn)(benchmark::State&);
  };
  for (const Pair& p :
       {Pair{"BM_PlainVirtualUpdateLoop", "BM_HeadlessFrame", BM_PlainVirtualUpdateLoop, BM_HeadlessFrame},
        Pair{"BM_PlainVirtualUpdateLoopAfterThread", "BM_HeadlessFrameAfterThread",
             BM_PlainVirtualUpdateLoopAfterThread, BM_HeadlessFrameAfterThread}}) {
    for (int n : {100, 1000, 10000, 50000}) {
      benchmark::RegisterBenchmark(p.plain, p.plainFn)->Arg(n)->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark(p.frame, p.frameFn)->Arg(n)->Unit(benchmark::kMicrosecond);
    }
  }
  return true;
}();

}  // namespace
