#pragma once
// Plays a script against the running game, a few commands per frame: waits
// count engine time, a drag spans three frames, a hold presses a node, lets the
// game run for its seconds and then lets go; everything else acts at once.
#include <functional>
#include <string>

#include "app/Script.h"

/// What a script needs from the game it drives.
struct ScriptHost {
  std::function<bool(const std::string&path, std::string&error)> tap, press, release;
  /// Pointer up at the end of a hold: lets go of the node even if it stopped taking input meanwhile.
  std::function<void(const std::string& path)> letGo;
  std::function<bool(const std::string& path, const std::string& text, std::string& error)> type;
  std::function<void(const std::string& key)> key;
  std::function<void(float dx, float dy, int phase)> drag;  // phase 0 down, 1 move, 2 up
  std::function<void(float d)> pinch;
  /// Write a screenshot or the state dump to the file; false with the reason in `why`.
  std::function<bool(const std::string& file, std::string& why)> screenshot, dump;
  std::function<void()> quit;
  std::function<bool(std::string& error)> bus;  // summons the tour bus
  /// Ends the showing sponsor break (complete: watched to the end); false when none shows.
  std::function<bool(bool complete)> video;
  std::function<double()> now;
};

/// Runs a parsed script.
class ScriptPlayer {
 public:
  ScriptPlayer(Script script, ScriptHost host) : script(std::move(script)), host(std::move(host)) {}
  /// Runs every command due before the next frame; false once the script has failed.
  bool Advance();
  /// Whether every command has run, a last wait included.
  bool Finished() const { return next >= script.commands.size() && dragPhase < 0 && waitUntil < 0; }
  /// Why the script stopped ("line N: ..."), empty while it is fine.
  const std::string& Error() const { return error; }

 private:
  Script script;
  ScriptHost host;
  size_t next = 0;
  double waitUntil = -1;
  std::string held;  // the node a running hold keeps pressed
  int dragPhase = -1;
  float dragX = 0, dragY = 0;
  std::string error;
};
