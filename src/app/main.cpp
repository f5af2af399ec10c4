// malltower: parses the command line and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = CommandLine::Parse(args, error);
  if (!options) {
    // The reason comes first, then the usage text, both on stderr; requested help goes to stdout,
    // so it can be piped.
    std::fprintf(stderr, "malltower: %s\n%s", error.c_str(), CommandLine::Usage().c_str());
    return GameApp::kBadArguments;
  }
  if (options->help) {
    std::fputs(CommandLine::Usage().c_str(), stdout);
    return 0;
  }
  // args leaves out the program name, so it is handed over separately here.
  options->argv0 = argc > 0 ? argv[0] : "malltower";
  return GameApp(std::move(*options)).Run();
}
