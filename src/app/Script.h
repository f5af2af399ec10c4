#pragma once
// Automation scripts: one command per line, checked as a whole before the game
// starts so that a wrong line is refused with its number and the reason.
//   wait S | tap PATH | press PATH | release PATH | type PATH TEXT | key NAME
//   drag DX DY | pinch D | screenshot FILE | dump FILE | video complete|close | quit
// Blank lines and lines starting with "#" are ignored.
#include <optional>
#include <string>
#include <vector>

/// One parsed script line.
struct ScriptCommand {
  enum class Kind { Wait, Tap, Press, Release, Type, Key, Drag, Pinch, Screenshot, Dump, Video, Quit };
  Kind kind;
  int line = 0;
  std::string path;  // node path, or file for screenshot/dump, or key name, or complete/close for video
  std::string text;  // for type
  double a = 0, b = 0;
};

/// A whole script.
struct Script {
  std::vector<ScriptCommand> commands;
  /// Parses script text; nullopt with "line N: why" in error when a line is wrong.
  static std::optional<Script> Parse(const std::string& text, std::string& error);
};
