#pragma once
// The game process: boot (data folder, log, settings, preference store,
// resources, scene), the frame loop in a window or headless, and quitting
// (quit hooks, dump, screenshot). The shipped tables and templates are checked
// by --check-content, which the test suite runs once per build, not at every
// start: they cannot differ on the player's machine.
#include <memory>
#include <optional>
#include <string>

#include "app/AutoPlayer.h"
#include "app/CommandLine.h"
#include "app/ScriptPlayer.h"
#include "platform/store/FolderLock.h"

class AppWindow;

/// One run of the game.
class GameApp {
 public:
  explicit GameApp(CommandLine options);
  ~GameApp();

  /// Runs the whole game; the process exit code.
  int Run();
  /// Boots up to a loaded scene; false with a message when something the game needs is wrong.
  bool Boot(std::string& error);
  /// Checks every shipped table and template (--check-content); false with the first fault,
  /// naming its file and row.
  bool CheckShippedContent(std::string& error);
  /// Steps one frame of dt seconds (input, network, world, script, drawing).
  void Frame(float dt);
  /// Quit hooks, then the dump and the screenshot the command line asked for.
  void Shutdown();
  /// Whether the game has been asked to quit.
  bool QuitRequested() const { return quit; }
  /// Asks the game to quit at the end of the frame.
  void RequestQuit() { quit = true; }
  /// Writes a screenshot of the current frame to a regular file; false (the reason in `why`) when it cannot.
  bool Screenshot(const std::string& path, std::string* why = nullptr);
  /// What the dump or screenshot asked for on the command line could not write at quit ("" when both did).
  const std::string& OutputError() const { return outputError; }
  /// The autoplay bot, or nullptr.
  const AutoPlayer* Bot() const { return bot.get(); }
  /// The script's failure, if it failed.
  const std::string& ScriptError() const { return scriptError; }

  /// Exit codes: a wrong flag, broken shipped content, a script that cannot be read, is wrong or fails a line,
  /// a data folder another running game holds, a --dump or --screenshot that could not be written at quit.
  static constexpr int kOk = 0, kBadArguments = 2, kBadContent = 3, kScriptFailed = 4, kDataFolderBusy = 5,
                       kOutputFailed = 6;

 private:
  bool CheckContent(std::string& error);
  // The resource root and every component and dump field, as both a start and a check need them.
  void PrepareContent();
  ScriptHost MakeScriptHost();
  CommandLine options;
  std::unique_ptr<ScriptPlayer> script;
  std::unique_ptr<AutoPlayer> bot;
  std::unique_ptr<AppWindow> window;
  // Held from boot to the end of Shutdown, so no second game writes the same saves.
  engine::FolderLock folderLock;
  bool quit = false;
  bool booted = false;
  int bootFailure = kBadContent;  // the exit code when Boot fails
  std::string scriptError;
  std::string outputError;
};
