// malltower in the browser: the same game as main.cpp, stepped once per animation frame of the page
// instead of in a loop of its own. The page (web/index.html) turns its address and the browser's
// language into the command line; the data folder is IndexedDB's, loaded before the game boots.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/StateDump.h"
#include "app/FullTowerSave.h"
#include "platform/core/World.h"
#include "platform/input/UiRaycaster.h"
#include "platform/physics/BoxArea.h"
#include "platform/render/Camera.h"
#include "platform/store/Files.h"
#include "platform/store/WebStorage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

extern "C" {
void mt_page_ready();
void mt_page_failed(const char* text);
void mt_page_quit();
int mt_page_bench_mode();
void mt_page_bench_done(int frames, double ms, const char* error);
void mt_storage_refuse_writes(const char* path);
}

namespace {

constexpr const char* kDataDir = "/persist";
// The dump the game writes as it quits, kept for the page after the world is gone.
constexpr const char* kFinalDump = "/tmp/final-dump.json";
constexpr double kFixedStepSeconds = 1.0 / 60.0;
constexpr double kBotFrameBudgetMs = 10.0;
// The page's ?bench=tower: a folder of its own, out of IndexedDB, holding the full tower.
constexpr const char* kBenchDir = "/bench";
constexpr int kBenchWarmFrames = 8 * 60;  // the splash, the layouts and the restored shops
constexpr int kBenchFrames = 3000;

enum class Bench { none, headless, drawn };

Bench PageBench() {
  int mode = mt_page_bench_mode();
  return mode == 1 ? Bench::headless : mode == 2 ? Bench::drawn : Bench::none;
}

struct WebRun {
  CommandLine options;
  std::unique_ptr<GameApp> app;
  bool booted = false;
  bool finished = false;
  bool fixedStep = false;
  bool toldReady = false;
  Bench bench = Bench::none;
  int benchDone = 0;
  double benchMs = 0;
  double last = 0;
  std::string finalDump;
};

WebRun& Current() {
  static WebRun run;
  return run;
}

void Stop(const std::string& failure) {
  emscripten_cancel_main_loop();
  if (!failure.empty()) {
    std::fprintf(stderr, "malltower: %s\n", failure.c_str());
    mt_page_failed(failure.c_str());
  }
}

void Boot(WebRun& run) {
  if (mt_storage_state() == 2) {
    // Storage refused: the folder stays in memory and is made read-only, so the preference store opens
    // it as it would a read-only folder on the desktop, and the game tells the player.
    mt_storage_refuse_writes(kDataDir);
  }
  run.fixedStep = run.options.autoplay || !run.options.script.empty();
  if (run.options.dump.empty()) run.options.dump = kFinalDump;
  run.app = std::make_unique<GameApp>(run.options);
  std::string error;
  if (!run.app->Boot(error)) {
    Stop(error);
    return;
  }
  run.booted = true;
  run.last = emscripten_get_now();
}

// Times the full tower's frames a chunk per animation frame and hands the page the mean.
void BenchTick(WebRun& run) {
  if (run.benchDone == 0) {
    for (int i = 0; i < kBenchWarmFrames; ++i) run.app->Frame(static_cast<float>(kFixedStepSeconds));
    std::string why = CheckFullTowerRunning();
    if (!why.empty()) {
      mt_page_bench_done(0, 0, why.c_str());
      emscripten_cancel_main_loop();
      return;
    }
  }
  int chunk = run.bench == Bench::headless ? 300 : 1;
  double start = emscripten_get_now();
  for (int i = 0; i < chunk; ++i) run.app->Frame(static_cast<float>(kFixedStepSeconds));
  run.benchMs += emscripten_get_now() - start;
  run.benchDone += chunk;
  int wanted = run.bench == Bench::headless ? kBenchFrames : kBenchFrames / 10;
  if (run.benchDone >= wanted) {
    mt_page_bench_done(run.benchDone, run.benchMs, "");
    emscripten_cancel_main_loop();
  }
}

void Tick() {
  WebRun& run = Current();
  if (!run.booted) {
    if (mt_storage_state() != 0) Boot(run);
    return;
  }
  if (run.bench != Bench::none) {
    BenchTick(run);
    return;
  }
  double now = emscripten_get_now();
  // The bot and scripts step fixed frames, as a headless run does, so a seed gives the same game.
  float dt = run.fixedStep ? static_cast<float>(kFixedStepSeconds) : static_cast<float>((now - run.last) / 1000.0);
  run.last = now;
  run.app->Frame(dt);
  // The bot's days pass faster than the display: more fixed frames while the animation frame has room.
  while (run.fixedStep && !run.app->QuitRequested() && emscripten_get_now() - now < kBotFrameBudgetMs)
    run.app->Frame(dt);
  if (run.app->QuitRequested()) {
    run.app->Shutdown();
    engine::Files::ReadText(run.options.dump, run.finalDump);
    run.finished = true;
    run.app.reset();
    mt_storage_flush();
    Stop("");
    mt_page_quit();
    return;
  }
  mt_storage_flush();
  // The first frame is on screen: the player can touch it.
  if (!run.toldReady) mt_page_ready();
  run.toldReady = true;
}

}  // namespace

/// The state dump as --dump writes it: the running game's, or the last one once the game has quit.
extern "C" EMSCRIPTEN_KEEPALIVE const char* mt_dump() {
  static std::string text;
  WebRun& run = Current();
  if (run.finished)
    text = run.finalDump;
  else if (run.booted)
    text = StateDump::Build().dump(2) + "\n";
  else
    text.clear();
  return text.c_str();
}

/// Where the node at the path shows on screen, in canvas pixels from the top left ("x,y"; "" when there is
/// no such node): the centre of a UI node's rect, of a world node's tap area (else its position) under the
/// camera. The browser
/// test touches the page there, as a player would.
extern "C" EMSCRIPTEN_KEEPALIVE const char* mt_screen_point(const char* path) {
  static std::string text;
  text.clear();
  engine::Node* node = Current().booted ? engine::World::Get().FindPath(path ? path : "") : nullptr;
  if (!node) return text.c_str();
  engine::Vec2 at{};
  if (auto* rt = node->GetComponent<engine::RectTransform>()) {
    engine::Canvas* canvas = engine::UiRaycaster::CanvasOf(node);
    if (!canvas) return text.c_str();
    engine::Rect r = rt->CanvasRect();
    at = canvas->CanvasToScreen({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
  } else if (engine::Camera* camera = engine::Camera::Main()) {
    engine::Vec3 world = node->WorldPosition();
    if (auto* box = node->GetComponent<engine::BoxArea>())
      world = node->TransformPoint({box->Offset().x, box->Offset().y, 0});
    engine::Vec3 px = camera->WorldToScreenPoint(world);
    at = {px.x, px.y};
  } else {
    return text.c_str();
  }
  text = std::to_string(at.x) + "," + std::to_string(at.y);
  return text.c_str();
}

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = CommandLine::Parse(args, error);
  if (!options) {
    std::fprintf(stderr, "malltower: %s\n", error.c_str());
    mt_page_failed(error.c_str());
    return GameApp::kBadArguments;
  }
  options->argv0 = "/malltower";
  Bench bench = PageBench();
  if (bench != Bench::none) {
    // The native benchmark's run: seed 7, Chinese, headless unless the frame is to be drawn.
    options->dataDir = kBenchDir;
    options->seed = 7;
    options->lang = "zh";
    options->headless = bench == Bench::headless;
    engine::Files::EnsureDir(kBenchDir);
    SeedFullTowerSave(kBenchDir);
  }
  Current().bench = bench;
  if (options->dataDir.empty()) options->dataDir = kDataDir;
  Current().options = std::move(*options);
  mt_storage_mount(kDataDir);
  // The page's own frames drive the game; main returns and the runtime stays.
  emscripten_set_main_loop(Tick, 0, false);
  return 0;
}
