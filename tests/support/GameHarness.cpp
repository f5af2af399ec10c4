/*
 * Runs the real game inside the test process, on a temporary data folder that lives as long as the
 * harness. Start parses the fixed and extra flags, resets the process-wide state and boots; Frames
 * then steps the app, and Stop shuts it down and drops the UI manager. That order matters because
 * the world, input and UI manager are shared by the whole process, so a game should be stopped
 * before the next one starts.
 */
#include "support/GameHarness.h"

#include <random>

#include "app/CommandLine.h"
#include "app/ProcessState.h"
#include "app/StateDump.h"
#include "platform/core/World.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/input/UiRaycaster.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/UIManager.h"

GameHarness::GameHarness() {
  std::random_device rd;
  dataDir = std::filesystem::temp_directory_path() / ("malltower-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(dataDir);
  engine::Log::SetEcho(false);
}

GameHarness::~GameHarness() {
  Stop();
  // The error code overload reports a failed removal here instead of throwing out of the
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
}

std::vector<std::string> GameHarness::Args(const std::vector<std::string>& extraArgs) const {
  std::vector<std::string> args{"--headless", "--data-dir", dataDir.string(), "--seed", "7", "--lang", "zh"};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  return args;
}

void GameHarness::ResetProcessState() {
  ResetGameProcessState();
}

int GameHarness::RunToExit(const std::vector<std::string>& extraArgs) {
  Stop();
  std::string error;
  auto options = CommandLine::Parse(Args(extraArgs), error);
  if (!options) {
    bootError = error;
    return GameApp::kBadArguments;
  }
  options->argv0 = "malltower";
  ResetProcessState();
  // The temporary app is destroyed at the end of this statement, so the UI manager is reset only
  // after the app is gone, as in Stop.
  int code = GameApp(std::move(*options)).Run();
  UIManager::ResetInstance();
  return code;
}

bool GameHarness::Start(const std::vector<std::string>& extraArgs) {
  std::string error;
  auto options = CommandLine::Parse(Args(extraArgs), error);
  if (!options) {
    bootError = error;
    return false;
  }
  options->argv0 = "malltower";
  ResetProcessState();
  app = std::make_unique<GameApp>(std::move(*options));
  // A failed boot leaves no app behind, so later calls to Frames and Stop do nothing.
  if (!app->Boot(bootError)) {
    app.reset();
    return false;
  }
  return true;
}

void GameHarness::Stop() {
  if (!app) return;
  app->Shutdown();
  app.reset();
  UIManager::ResetInstance();
}

bool GameHarness::Restart(const std::vector<std::string>& extraArgs) {
  Stop();
  return Start(extraArgs);
}

void GameHarness::Frames(int n) {
  // Without a running app no frame is stepped, and the loop ends quietly.
  for (int i = 0; i < n && app; ++i) app->Frame(1.0f / 60);
}

void GameHarness::Run(double seconds) {
  // Adding a half rounds to the nearest frame: 0.6 s gives 36 even if the product falls just below
  // it.
  Frames(static_cast<int>(seconds * 60 + 0.5));
}

engine::Node* GameHarness::Find(const std::string& path) const {
  return engine::World::Get().FindPath(path);
}

bool GameHarness::Tap(const std::string& path) {
  engine::Node* n = Find(path);
  // As a player's finger: only what takes input and lies on top at its point.
  if (!n || !engine::EventSystem::Interactable(n)) return false;
  std::string why;
  if (!engine::EventSystem::ReachableByTouch(n, &why)) {
    engine::Log::Info("test tap on '" + path + "' refused: " + why);
    return false;
  }
  return engine::EventSystem::Tap(n);
}

// Skips the checks Tap makes and steps no frame, so the event system itself decides in the next
// frame whether the clicks count.
void GameHarness::ClicksInOneFrame(const engine::Node* node, int n) {
  auto* rt = node ? node->GetComponent<engine::RectTransform>() : nullptr;
  engine::Canvas* canvas = node ? engine::UiRaycaster::CanvasOf(node) : nullptr;
  if (!rt || !canvas) return;
  engine::Rect r = rt->CanvasRect();
  engine::Vec2 at = canvas->CanvasToScreen({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
  for (int i = 0; i < n; ++i) {
    engine::Input::InjectPointerDown(at);
    engine::Input::InjectPointerUp(at);
  }
}

nlohmann::json GameHarness::Dump() const {
  return StateDump::Build();
}

std::vector<std::string> GameHarness::Panels() const {
  return UIManager::Instance().StackNames();
}
