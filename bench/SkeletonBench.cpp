// Skeleton figures in a headless frame: 2,000 walking figures of 15 bones each advance one
// frame on the null renderer (time, events and loop ends only; nothing is posed or loaded),
// and, for comparison, the same frame with every figure's pose worked out as drawing would, and
// the same frame drawn through a counting backend (posed, pictures found, quads sent), all in view.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"

#include "DrawCounting.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Texture.h"

namespace {

constexpr int kFigures = 2000;
long long steps = 0;  // footsteps heard, so the event handlers do some work

// A person-like rig: 15 bones in a chain of limbs, one slot per bone, a looping walk that keys
// every bone and fires a step event twice a loop.
std::shared_ptr<const engine::SkeletonData> Rig() {
  std::string bones = R"([{"name": "b0"})";
  std::string slots = "[";
  std::string skin = "{";
  std::string keys = "{";
  for (int i = 1; i < 15; ++i) {
    std::string n = "b" + std::to_string(i);
    std::string parent = "b" + std::to_string(i < 5 ? 0 : i - 4);
    bones += R"(, {"name": ")" + n + R"(", "parent": ")" + parent + R"(", "x": 0.3, "y": 1})";
    slots += std::string(i > 1 ? ", " : "") + R"({"name": ")" + n + R"(", "bone": ")" + n + R"(", "attachment": ")" +
             n + R"("})";
    skin += std::string(i > 1 ? ", " : "") + "\"" + n + R"(": {")" + n + R"(": {"width": 1, "height": 2}})";
    keys +=
        std::string(i > 1 ? ", " : "") + "\"" + n +
        R"(": {"rotate": [{"time": 0, "angle": 20}, {"time": 0.4, "angle": -20}, {"time": 0.8, "angle": 20}],)"
        R"( "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.4, "x": 0, "y": 0.2}, {"time": 0.8, "x": 0, "y": 0}]})";
  }
  std::string text = R"({"bones": )" + bones + "], \"slots\": " + slots + "], \"skins\": {\"default\": " + skin +
                     "}}, \"animations\": {\"walk\": {\"bones\": " + keys +
                     R"(}, "events": [{"time": 0, "name": "step"}, {"time": 0.4, "name": "step"}]}}})";
  return engine::SkeletonData::Parse(text, "bench");
}

std::vector<engine::SkeletonAnimation*> Figures(const std::shared_ptr<const engine::SkeletonData>& data) {
  engine::World::Get().Reset();
  std::vector<engine::SkeletonAnimation*> out;
  engine::Node* root = engine::Node::Create("People");
  for (int i = 0; i < kFigures; ++i) {
    engine::Node* n = engine::Node::Create("Figure");
    n->SetParent(root);
    n->SetLocalPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), 0});
    auto* fig = n->AddComponent<engine::SkeletonAnimation>();
    fig->SetSkeletonData(data);
    fig->Initialize(true);
    fig->State().SetAnimation(0, "walk", true);
    fig->State().OnEvent([](engine::TrackEntry&, const engine::EventKey&) { ++steps; });
    // Spread the figures over the loop, as people who started walking at different times.
    fig->State().GetCurrent(0)->trackTime = 0.8f * static_cast<float>(i % 97) / 97;
    out.push_back(fig);
  }
  return out;
}

void BM_SkeletonFiguresHeadlessFrame(benchmark::State& state) {
  auto data = Rig();
  auto figures = Figures(data);
  steps = 0;
  engine::FrameRenderer renderer(std::make_unique<engine::NullRenderBackend>());
  for (auto _ : state) {
    engine::World::Get().Step(1.0f / 60);
    renderer.Render();
  }
  state.counters["figures"] = kFigures;
  state.counters["steps/frame"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
  state.counters["trackTime0"] = figures[0]->State().GetCurrent(0)->trackTime;
  state.counters["bones"] = static_cast<double>(data->bones.size());
  engine::World::Get().Reset();
}
BENCHMARK(BM_SkeletonFiguresHeadlessFrame)->Unit(benchmark::kMillisecond);

void BM_SkeletonFiguresPosedFrame(benchmark::State& state) {
  auto data = Rig();
  auto figures = Figures(data);
  for (auto _ : state) {
    engine::World::Get().Step(1.0f / 60);
    for (auto* f : figures) benchmark::DoNotOptimize(f->Pose());
  }
  engine::World::Get().Reset();
}
BENCHMARK(BM_SkeletonFiguresPosedFrame)->Unit(benchmark::kMillisecond);

// Every figure drawn, all of them in view; every picture is one 1 x 1 texture, so only the figures'
// own work is timed (posing, finding pictures, building quads), not a picture cache's.
void BM_SkeletonFiguresDrawnFrame(benchmark::State& state) {
  auto data = Rig();
  auto figures = Figures(data);
  engine::Node* eye = engine::Node::Create("Main Camera");
  eye->SetLocalPosition({50, 10, -10});
  eye->AddComponent<engine::Camera>()->orthographicSize = 90;  // the 100 x 20 crowd at 540 x 960
  bench::CountingSource pictures(
      nullptr, engine::Texture::FromSurface(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32)));
  engine::TextureSource* oldSource = engine::TextureSource::Current();
  engine::TextureSource::Install(&pictures);
  auto* counting = new bench::CountingBackend(540, 960);
  engine::FrameRenderer renderer{std::unique_ptr<engine::RenderBackend>(counting)};
  renderer.Render();
  const long long finds0 = pictures.finds, calls0 = counting->calls;
  for (auto _ : state) {
    engine::World::Get().Step(1.0f / 60);
    renderer.Render();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["drawCalls"] = static_cast<double>(counting->calls - calls0) / frames;
  state.counters["lookups"] = static_cast<double>(pictures.finds - finds0) / frames;
  engine::TextureSource::Install(oldSource);
  engine::World::Get().Reset();
}
BENCHMARK(BM_SkeletonFiguresDrawnFrame)->Unit(benchmark::kMillisecond);

}  // namespace
