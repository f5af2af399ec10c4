#pragma once
// Automation scripts: one command per line, checked as a whole before the game
// starts so that a wrong line is refused with its number and the reason.
//   wait S | tap PATH | press PATH | release PATH | hold PATH S | type PATH TEXT
//   key NAME | drag DX DY | pinch D | screenshot FILE | dump FILE | quit
//   bus (summons the tour bus) | video complete|close (ends the showing sponsor break)
// Blank lines and lines starting with "#" are ignored.
#include <optional>
#include <string>
#include <vector>

/// One parsed script line.
struct ScriptCommand {
  enum class Kind { Wait, Tap, Press, Release, Hold, Type, Key, Drag, Pinch, Screenshot, Dump, Quit, Bus, Video };
  Kind kind;
  int line = 0;
  std::string path;     // node path, or file for screenshot/dump, or key name, or complete/close for video
  std::string text;     // for type
  double a = 0, b = 0;  // seconds for wait and hold, DX DY for drag, D for pinch
};

/// A whole script.
struct Script {
  std::vector<ScriptCommand> commands;
  /// Parses script text; nullopt with "line N: why" in error when a line is wrong.
  static std::optional<Script> Parse(const std::string& text, std::string& error);
};
