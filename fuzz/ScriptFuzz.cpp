// Automation scripts.
#include <cmath>

#include "FuzzTargets.h"
#include "app/Script.h"

namespace fuzz {

// Parses the input as a script, then checks the error's prefix on refusal, or the order and number
// ranges of the commands on success.
int Script(const uint8_t* data, size_t size) {
  Quiet();
  std::string error;
  auto script = ::Script::Parse(Text(data, size), error);
  if (!script) {
    // The refusal names the line.
    FUZZ_CHECK(StartsWith(error, "line "));
    return 0;
  }
  // Starting at 0 with a strict comparison means lines count from 1 and no two commands share one.
  int last = 0;
  for (const ScriptCommand& c : script->commands) {
    FUZZ_CHECK(c.line > last);
    last = c.line;
    FUZZ_CHECK(std::isfinite(c.a) && std::isfinite(c.b));
    if (c.kind == ScriptCommand::Kind::Wait || c.kind == ScriptCommand::Kind::Hold) FUZZ_CHECK(c.a >= 0);
    if (c.kind == ScriptCommand::Kind::Hold) FUZZ_CHECK(!c.path.empty() && c.a <= 604800);
  }
  return 0;
}

}  // namespace fuzz

FUZZ_ENTRY(Script)
