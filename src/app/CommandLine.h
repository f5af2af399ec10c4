#pragma once
// The command line of malltower: flags, their values and what is wrong with them.
#include <optional>
#include <string>
#include <vector>

/// Everything the command line can set.
struct CommandLine {
  std::string argv0;  // how the program was started, to find its resources
  bool headless = false;
  bool help = false;
  std::string dataDir;
  std::optional<double> seconds;
  std::string script;
  std::string dump;
  std::string screenshot;
  std::string lang;
  std::optional<unsigned> seed;
  bool checkContent = false;    // check the shipped tables and templates, then exit
  bool autoplay = false;        // the bot plays
  bool devKeys = false;         // the developer's keys act (Q, W, A, D)
  int days = 0;                 // with autoplay: game days to play, 0 for ever
  bool noFastForward = false;   // with autoplay: the bot never holds fast-forward
  std::optional<std::string> bundleHost;
  std::optional<std::string> clockUrl;
  std::optional<std::string> configHost;
  std::optional<std::string> ads;
  int windowWidth = 540;
  int windowHeight = 960;

  /// Parses argv; on failure returns nullopt and sets error to a message naming the flag and why.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  /// The text of --help.
  static std::string Usage();
};
