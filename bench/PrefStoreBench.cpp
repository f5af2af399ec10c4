// Cost of one preference write (committed to a real file), of a payment's
// three writes one by one or batched, and of one read (from the in-memory
// mirror), over keys shaped like the game's own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/PrefStore.h"

namespace {
namespace fs = std::filesystem;

// A file-backed store in a temporary folder, removed afterwards.
class BenchStore {
 public:
  explicit BenchStore(const char* name)
      : dir(fs::temp_directory_path() / ("prefbench-" + std::to_string(::getpid()) + "-" + name)) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    opened = store.Open((dir / "prefs.db").string());
    for (int floor = 1; floor <= 6; ++floor)
      for (const char* side : {"Left", "Right", "All"})
        for (const char* suffix :
             {"", "_perHoursAddGolds", "_ConstPriceNum", "_ClerkNpcNum", "_Chair", "_Table", "_Counter", "_Sofa"})
          keys.push_back("Floor" + std::to_string(floor) + "_" + side + suffix);
  }
  ~BenchStore() {
    store.Close();
    fs::remove_all(dir);
  }

  fs::path dir;
  engine::PrefStore store;
  std::vector<std::string> keys;
  bool opened = false;
};

void BM_PrefWrite(benchmark::State& state) {
  BenchStore b("write");
  if (!b.opened) {
    state.SkipWithError("cannot open the store");
    return;
  }
  size_t i = 0;
  for (auto _ : state) {
    b.store.SetInt(b.keys[i % b.keys.size()], static_cast<int>(i * 7919));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefWrite)->Repetitions(5)->DisplayAggregatesOnly(true);

// What one customer's payment writes: the shop's statement and ledger and the player's gold;
// Arg 0 commits each write on its own, Arg 1 commits the three as one batch.
void BM_PrefPayment(benchmark::State& state) {
  BenchStore b(state.range(0) ? "payment-batch" : "payment");
  if (!b.opened) {
    state.SkipWithError("cannot open the store");
    return;
  }
  int i = 0;
  for (auto _ : state) {
    std::optional<engine::PrefStore::Batch> batch;
    if (state.range(0)) batch.emplace(b.store);
    b.store.SetString("Floor1_Left_statementToday", std::to_string(i) + " " + std::to_string(i * 40) + " 0 0");
    b.store.SetInt("HotPotShop_DefaultMoney", i * 40);
    b.store.SetInt("allMonetary", 100000 + i * 40);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefPayment)->Arg(0)->Arg(1)->Repetitions(5)->DisplayAggregatesOnly(true);

void BM_PrefRead(benchmark::State& state) {
  BenchStore b("read");
  if (!b.opened) {
    state.SkipWithError("cannot open the store");
    return;
  }
  for (size_t k = 0; k < b.keys.size(); ++k) b.store.SetInt(b.keys[k], static_cast<int>(k));
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(b.store.GetInt(b.keys[i % b.keys.size()], -1));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefRead)->Repetitions(5)->DisplayAggregatesOnly(true);

}  // namespace
