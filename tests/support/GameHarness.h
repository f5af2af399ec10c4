#pragma once
// Boots the real game headless for a test: a temporary data folder, a fixed
// seed and language, the shipped resources, and frames stepped at 1/60 s.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"

namespace engine {
class Node;
}

/// A running headless game for one test.
class GameHarness {
 public:
  /// Prepares a fresh data folder (kept across Restart).
  GameHarness();
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  /// Boots the game; false (with the reason in BootError) when it refuses to start.
  bool Start(const std::vector<std::string>& extraArgs = {});
  /// Quits the running game (quit hooks, store closed) without removing the data folder.
  void Stop();
  /// Runs the whole game as main() would (boot, frames until it quits, shutdown); the exit code.
  int RunToExit(const std::vector<std::string>& extraArgs = {});
  /// Stop, then Start again on the same data folder.
  bool Restart(const std::vector<std::string>& extraArgs = {});
  /// Steps frames for the given seconds of engine time.
  void Run(double seconds);
  /// Steps n frames.
  void Frames(int n);
  /// Taps a node by path as a finger would; false when it is missing, not interactable or covered at its point.
  bool Tap(const std::string& path);
  /// Queues n real pointer clicks (down and up) at the centre of a node's rect, all taken up by the next frame.
  void ClicksInOneFrame(const engine::Node* node, int n);
  /// Runs frames until pred holds or the time runs out; whether it held.
  template <class Pred>
  bool RunUntil(Pred pred, double maxSeconds) {
    for (double t = 0; t < maxSeconds; t += 1.0 / 60) {
      if (pred()) return true;
      Frames(1);
    }
    return pred();
  }
  /// The state dump as the game would write it.
  nlohmann::json Dump() const;
  /// The panel stack, bottom first.
  std::vector<std::string> Panels() const;
  /// The data folder.
  const std::filesystem::path& DataDir() const { return dataDir; }
  /// Why Start failed.
  const std::string& BootError() const { return bootError; }
  /// A node by path, or nullptr.
  engine::Node* Find(const std::string& path) const;

 private:
  // The fixed flags, then the test's own (a later flag wins).
  std::vector<std::string> Args(const std::vector<std::string>& extraArgs) const;
  void ResetProcessState();
  std::filesystem::path dataDir;
  std::unique_ptr<GameApp> app;
  std::string bootError;
};
