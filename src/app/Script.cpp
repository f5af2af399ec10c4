/*
 * Turns script text into a list of commands, line by line, and stops at the first line that is
 * wrong. Each line is trimmed, split into a verb and the rest, and checked by the branch for that
 * verb, which fills one ScriptCommand. Nothing is run here, and a script is returned only when all
 * its lines have passed.
 */
#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include <SDL2/SDL_keyboard.h>

#include "app/RunLimits.h"
#include "platform/input/Key.h"

namespace {

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "2s" leaves r.ptr short of end and is refused, as is an empty text. It also reads "inf" and
// "nan", which isfinite turns away.
bool Number(const std::string& s, double& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

// Carriage return counts as blank because getline splits at the newline alone, so CRLF text would
// otherwise keep one at the end of a line.
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

}  // namespace

std::optional<Script> Script::Parse(const std::string& text, std::string& error) {
  Script script;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    size_t sp = line.find_first_of(" \t");
    std::string verb = line.substr(0, sp);
    // With no blank in the line, sp is npos: the verb is then the whole line, but substr(npos)
    // would throw, hence the test.
    std::string rest = sp == std::string::npos ? "" : Trim(line.substr(sp));
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(lineNo) + ": " + why + " (\"" + line + "\")";
      return std::nullopt;
    };
    // The kind starts as Quit and the quit branch relies on that; a new verb must set its own.
    ScriptCommand c{ScriptCommand::Kind::Quit, lineNo, {}, {}, 0, 0};
    // A duration of wait or hold: a number of engine seconds from 0 to seven days.
    auto seconds = [&](const std::string& number, double& out) -> std::optional<std::string> {
      // Gives the reason on failure and nullopt on success, so callers fail when it holds a value.
      // A duration equal to the limit passes.
      if (!Number(number, out) || out < 0) return verb + " needs a number of seconds ≥ 0";
      if (out > kMaxRunSeconds)
        return verb + " is longer than " + std::to_string(static_cast<long>(kMaxRunSeconds)) +
               " seconds (seven days of engine time)";
      return std::nullopt;
    };
    if (verb == "wait") {
      c.kind = ScriptCommand::Kind::Wait;
      if (auto why = seconds(rest, c.a)) return fail(*why);
    } else if (verb == "hold") {
      c.kind = ScriptCommand::Kind::Hold;
      std::istringstream r(rest);
      std::string s, extra;
      // Splitting on blanks means a hold path cannot contain spaces, while tap, press and release
      // take the whole rest. "hold A/B 2 3" puts 3 in extra and is refused.
      r >> c.path >> s >> extra;
      if (c.path.empty() || s.empty() || !extra.empty()) return fail("hold needs a node path and a number of seconds");
      if (auto why = seconds(s, c.a)) return fail(*why);
    } else if (verb == "tap" || verb == "press" || verb == "release") {
      c.kind = verb == "tap"     ? ScriptCommand::Kind::Tap
               : verb == "press" ? ScriptCommand::Kind::Press
                                 : ScriptCommand::Kind::Release;
      if (rest.empty()) return fail(verb + " needs a node path");
      c.path = rest;
    } else if (verb == "type") {
      c.kind = ScriptCommand::Kind::Type;
      size_t s2 = rest.find_first_of(" \t");
      // As rest is already trimmed, a blank inside it has text on both sides, so path and text are
      // both non-empty past this check.
      if (rest.empty() || s2 == std::string::npos) return fail("type needs a node path and a text");
      c.path = rest.substr(0, s2);
      c.text = Trim(rest.substr(s2));
    } else if (verb == "key") {
      c.kind = ScriptCommand::Kind::Key;
      if (rest.empty() || rest.find_first_of(" \t") != std::string::npos) return fail("key needs one key name");
      // SDL's key table is a plain lookup that needs no video or keyboard set up.
      if (SDL_GetScancodeFromName(engine::Key(rest).Name().c_str()) == SDL_SCANCODE_UNKNOWN)
        return fail("unknown key '" + rest + "' (keys are named as SDL names them: q, 1, escape, space, return)");
      c.path = rest;
    } else if (verb == "drag") {
      c.kind = ScriptCommand::Kind::Drag;
      std::istringstream r(rest);
      std::string x, y, extra;
      r >> x >> y >> extra;
      if (!Number(x, c.a) || !Number(y, c.b) || !extra.empty()) return fail("drag needs two numbers DX DY");
    } else if (verb == "pinch") {
      c.kind = ScriptCommand::Kind::Pinch;
      if (!Number(rest, c.a)) return fail("pinch needs a number");
    } else if (verb == "screenshot" || verb == "dump") {
      c.kind = verb == "screenshot" ? ScriptCommand::Kind::Screenshot : ScriptCommand::Kind::Dump;
      if (rest.empty()) return fail(verb + " needs a file name");
      c.path = rest;
    } else if (verb == "video") {
      c.kind = ScriptCommand::Kind::Video;
      if (rest != "complete" && rest != "close") return fail("video needs complete or close");
      c.path = rest;
    } else if (verb == "bus") {
      c.kind = ScriptCommand::Kind::Bus;
      if (!rest.empty()) return fail("bus takes nothing after it");
    } else if (verb == "quit") {
      if (!rest.empty()) return fail("quit takes nothing after it");
    } else {
      return fail("unknown command '" + verb + "'");
    }
    script.commands.push_back(c);
  }
  return script;
}
