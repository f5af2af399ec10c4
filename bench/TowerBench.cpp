// One frame of the real game with the whole tower built: nine shops on their plots, the
// main-menu HUD up and the day clock running. The game boots in-process as the binary does
// (GameApp) on a data folder whose preference store is seeded with a finished tower, then
// settles for a few engine seconds before the frames are timed.
//   BM_HeadlessFullTowerFrame: headless, null renderer; engineSecondsPerSecond is how many
//     seconds of game run in one real second at 60 frames per engine second.
//   BM_HeadlessFullTowerFixedFrames: the same, for exactly 20,000 frames (about a game day), so
//     that instruction counts (scripts/frame-instructions, under callgrind) compare between builds
//     on a machine whose speed drifts.
//   BM_HeadlessFullTowerWithPeople: headless, once the tower's clerks and customers are about
//     (after two game hours of its day); gameSecondsPerSecond is game-clock seconds per real
//     second (3 game minutes per engine second), people the NPCs alive, peakMB the process's
//     peak resident memory.
//   BM_WindowedFullTowerFrame: the same frame drawn by the SDL window renderer; it needs a
//     display (run the benchmark binary under xvfb-run) and is skipped without one.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FullTowerSave.h"
#include "app/GameApp.h"
#include "app/ProcessState.h"
#include "mall/GameTimeLineMgr.h"
#include "people/NpcCensus.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "shell/UIManager.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60;

// A booted game on a seeded full tower; quits and removes its data folder when done.
class FullTowerGame {
 public:
  explicit FullTowerGame(bool headless) {
    dir = fs::temp_directory_path() / ("malltower-bench-tower-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Log::SetEcho(false);
    SeedFullTowerSave(dir.string());
    std::vector<std::string> args{"--data-dir", dir.string(), "--seed", "7", "--lang", "zh"};
    if (headless) args.insert(args.begin(), "--headless");
    auto options = CommandLine::Parse(args, error);
    if (!options) return;
    options->argv0 = MT_GAME_BINARY;
    ResetGameProcessState();
    app = std::make_unique<GameApp>(std::move(*options));
    if (!app->Boot(error)) {
      app.reset();
      return;
    }
    // The splash, the market layouts and the restored shops take a few engine seconds.
    for (int i = 0; i < 8 * 60; ++i) app->Frame(kFrame);
    error = CheckFullTowerRunning();
  }
  ~FullTowerGame() {
    if (app) app->Shutdown();
    app.reset();
    UIManager::ResetInstance();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  /// Empty when the game runs the full tower.
  const std::string& Error() const { return error; }
  GameApp& App() { return *app; }

 private:
  fs::path dir;
  std::unique_ptr<GameApp> app;
  std::string error;
};

// The game clock in game minutes since midnight.
int ClockMinutes() {
  auto* clock = GameTimeLineMgr::Instance();
  return clock ? clock->hours * 60 + clock->minutes : -1;
}

void RunFrames(benchmark::State& state, FullTowerGame& game) {
  int before = ClockMinutes();
  for (auto _ : state) game.App().Frame(kFrame);
  // Three game minutes pass in each engine second; a stopped clock would flatter the figure.
  if (before < 0 || (state.iterations() >= 60 && ClockMinutes() == before)) {
    state.SkipWithError("the game clock did not run");
    return;
  }
  state.counters["nodes"] = static_cast<double>(engine::World::Get().NodeCount());
  // Engine seconds per real second: each frame is 1/60 s of game.
  state.counters["engineSecondsPerSecond"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
}

void BM_HeadlessFullTowerFrame(benchmark::State& state) {
  FullTowerGame game(true);
  if (!game.Error().empty()) {
    state.SkipWithError(game.Error().c_str());
    return;
  }
  RunFrames(state, game);
}
BENCHMARK(BM_HeadlessFullTowerFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_HeadlessFullTowerFrame)
    ->Name("BM_HeadlessFullTowerFixedFrames")
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// People now in the mall, of every kind the census counts.
long long PeopleAlive() {
  long long n = 0;
  for (const char* kind : {"Customer", "Clerk", "Fupo", "Tours", "Bus", "Car"}) n += NpcCensus::Alive(kind);
  return n;
}

void BM_HeadlessFullTowerWithPeople(benchmark::State& state) {
  FullTowerGame game(true);
  if (!game.Error().empty()) {
    state.SkipWithError(game.Error().c_str());
    return;
  }
  // Two game hours: the first fill of customers and the shops' clerks are on their way.
  for (int i = 0; i < 2 * 20 * 60; ++i) game.App().Frame(kFrame);
  if (NpcCensus::Alive("Customer") == 0) {
    state.SkipWithError("no customers came");
    return;
  }
  long long people = 0;
  long long frames = 0;
  for (auto _ : state) {
    game.App().Frame(kFrame);
    people += PeopleAlive();
    ++frames;
  }
  state.counters["people"] = frames ? static_cast<double>(people) / static_cast<double>(frames) : 0;
  // Each frame is 1/60 s of engine time, and the clock runs 3 game minutes per engine second.
  state.counters["gameSecondsPerSecond"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kFrame * GameTimeLineMgr::kNormalSpeed * 60, benchmark::Counter::kIsRate);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peakMB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_HeadlessFullTowerWithPeople)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(5);

void BM_WindowedFullTowerFrame(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  FullTowerGame game(false);
  if (!game.Error().empty()) {
    state.SkipWithError(game.Error().c_str());
    return;
  }
  // Which SDL renderer drew, and whether it waits for the display (vsync caps the frame at its rate).
  SDL_RendererInfo info{};
  if (SDL_Renderer* r = SDL_GetRenderer(SDL_GetWindowFromID(1)); r && SDL_GetRendererInfo(r, &info) == 0)
    state.SetLabel(std::string(info.name) + ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? " vsync" : " no-vsync"));
  RunFrames(state, game);
}
BENCHMARK(BM_WindowedFullTowerFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
