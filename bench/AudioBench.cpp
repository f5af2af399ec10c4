// Checking a clip at start-up: loading the shipped 1.4 MB music clip reads its headers only.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Resources.h"

namespace {

void BM_AudioClipLoadMusic(benchmark::State& state) {
  engine::Resources::SetRoot(std::string(MT_SOURCE_DIR) + "/Resources");
  for (auto _ : state) benchmark::DoNotOptimize(engine::AudioClip::Load("Audio/mall_theme"));
}
BENCHMARK(BM_AudioClipLoadMusic)->Unit(benchmark::kMicrosecond);

}  // namespace
