// Drawing costs: a busy UI frame through SDL's software renderer, the same
// frame on the null backend, deep rect maths and text wrapping.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <string>

#include "platform/core/Node.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/TextureSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawingUiComponents.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

namespace {

using namespace engine;

// 300 images (a third of them pictures) and 60 short texts on one canvas.
void BuildBusyCanvas() {
  World::Get().Reset();
  Resources::SetRoot(std::string(MT_SOURCE_DIR) + "/Resources");
  Screen::SetSize(540, 960);
  RegisterDrawingUiComponents();
  Node* canvas = Node::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();
  for (int i = 0; i < 360; ++i) {
    Node* n = Node::Create("E" + std::to_string(i));
    n->SetParent(canvas);
    auto* rt = n->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = {static_cast<float>((i * 97) % 1300), static_cast<float>((i * 211) % 2400)};
    rt->sizeDelta = {140, 120};
    if (i < 300) {
      auto* img = n->AddComponent<Image>();
      if (i % 3 == 0) img->sprite = "images/money/coin";
      img->color = {1, 1, 1, 0.9f};
    } else {
      auto* t = n->AddComponent<Text>();
      t->text = "金币 <color=#FFC23D>" + std::to_string(i * 13) + "</color>";
      t->fontSize = 36;
    }
  }
}

void BM_UiFrameSoftwareRenderer(benchmark::State& state) {
  BuildBusyCanvas();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
  auto backend = SdlRenderBackend::ForSurface(surface);
  int calls = 0;
  for (auto _ : state) {
    RenderContext rc(*backend, TextureSource::Current());
    FrameRenderer::DrawFrame(rc);
    backend->Present();
    calls = rc.DrawCalls();
  }
  state.counters["drawCalls"] = calls;
  backend.reset();
  SDL_FreeSurface(surface);
  World::Get().Reset();
}
BENCHMARK(BM_UiFrameSoftwareRenderer)->Unit(benchmark::kMillisecond);

// The same frame's walk (sprites, layers, canvas layout, text layout) on the null renderer,
// so only the engine's own work is timed. FrameRenderer::Render skips a backend that draws
// nothing, so the frame is drawn through a context as the software benchmark does.
void BM_UiFrameNullBackend(benchmark::State& state) {
  BuildBusyCanvas();
  NullRenderBackend backend;
  int calls = 0;
  for (auto _ : state) {
    RenderContext rc(backend, TextureSource::Current());
    FrameRenderer::DrawFrame(rc);
    backend.Present();
    calls = rc.DrawCalls();
  }
  state.counters["drawCalls"] = calls;
  World::Get().Reset();
}
BENCHMARK(BM_UiFrameNullBackend)->Unit(benchmark::kMicrosecond);

void BM_CanvasRectTenDeep(benchmark::State& state) {
  World::Get().Reset();
  Node* parent = Node::Create("Canvas");
  parent->AddComponent<Canvas>();
  parent->AddComponent<RectTransform>();
  RectTransform* leaf = nullptr;
  for (int i = 0; i < 10; ++i) {
    Node* n = Node::Create("L" + std::to_string(i));
    n->SetParent(parent);
    leaf = n->AddComponent<RectTransform>();
    leaf->anchorMin = {0.1f, 0.1f};
    leaf->anchorMax = {0.9f, 0.9f};
    parent = n;
  }
  for (auto _ : state) benchmark::DoNotOptimize(leaf->CanvasRect());
  World::Get().Reset();
}
BENCHMARK(BM_CanvasRectTenDeep);

void BM_TextWrapMixedParagraph(benchmark::State& state) {
  const std::string text =
      "欢迎来到六层购物中心！Open shops, hire staff and watch <color=#FFC23D>金币 1,250</color> roll in. "
      "每一层楼都有不同的商店，顾客会在这里购物、休息和聊天。Keep them happy and the tower grows.";
  auto spans = TextLayout::Parse(text);
  auto measure = [](std::string_view s) { return static_cast<float>(s.size()) * 7.0f; };
  for (auto _ : state) benchmark::DoNotOptimize(TextLayout::Wrap(spans, 400, measure));
}
BENCHMARK(BM_TextWrapMixedParagraph);

}  // namespace
