/*
 * Turns the argument list into a CommandLine, or into nullopt and a message. Parse walks the
 * arguments once from left to right, and a flag with a value takes the next argument too. Each
 * value is checked where it is read, while rules between flags wait until the loop is done, so the
 * order of the flags does not matter. A flag given twice keeps its last value, and the first error
 * ends the parse.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include "ads/AdsMode.h"
#include "app/HostUrl.h"
#include "app/RunLimits.h"

namespace {

// The whole text must be a number: r.ptr == end refuses "10s", and an empty text fails in
// from_chars. "1e3" gives 1000. from_chars also reads "inf" and "nan", which isfinite turns away.
bool ParseDouble(const std::string& s, double& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

// from_chars takes no minus sign for an unsigned type, so "-1" is refused and does not wrap to a
// huge number; a value too large for the type is refused through r.ec.
bool ParseUnsigned(const std::string& s, unsigned& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

}  // namespace

// Limits and defaults are written out by hand here: 540x960 repeats the struct's defaults and 1 to
// 1000 repeats the check in Parse, so they must change together.
std::string CommandLine::Usage() {
  return "Usage: malltower [flags]\n"
         "  --headless          run without a window or audio device, on the virtual clock\n"
         "  --data-dir DIR      keep saves, settings, logs and the cache under DIR\n"
         "  --seconds S         quit after S seconds of game time (3 game minutes per second; at most 7 days)\n"
         "  --script FILE       drive the game with a script (wait, tap, press, release, type, key,\n"
         "                      drag, pinch, screenshot, dump, quit)\n"
         "  --dump FILE         write the game's state as JSON on quit (a regular file only)\n"
         "  --screenshot FILE   write a PNG of the last frame on quit (also headless; a regular file only)\n"
         "  --lang zh|en        system language the game sees\n"
         "  --seed N            seed of the game's random numbers\n"
         "  --check-content     check every shipped table and template, print the first fault and exit\n"
         "                      (0 when sound, 3 when not); the test suite runs it, the game does not\n"
         "  --autoplay          a bot plays the game (intro, shops, furniture, fast-forward) through taps\n"
         "  --days N            with --autoplay: quit after N game days (1 to 1000; default: play on)\n"
         "  --no-fast-forward   with --autoplay: the bot never holds fast-forward (game days of 480 s)\n"
         "  --bundle-host URL   asset-bundle server (default: none)\n"
         "  --clock-url URL     web server whose Date header is the network clock (default: none)\n"
         "  --config-host URL   remote configuration server (default: none)\n"
         "  --ads MODE          desktop ad stand-in: simulated (default), instant, unavailable, failing, none\n"
         "  --dev-keys          the developer's keys act: Q records a video viewing and brings sunrise,\n"
         "                      W nightfall, A triples the clock, D sets it back (default: off)\n"
         "  --window WxH        window size in pixels (default 540x960)\n"
         "  --help              this text\n"
         "Exit codes: 2 a wrong flag, 3 broken shipped content, 4 a script refused or failing,\n"
         "5 the data folder in use by another game, 6 the dump or screenshot not written.\n";
}

// args must not include the program's name: the loop starts at index 0 and would refuse it as an
// unknown flag. argv0 stays empty here.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, so the loop's own ++i then steps past it. The next argument is taken
    // as it stands, even with a leading dash, which lets "--seconds -1" reach the range check and
    // its message.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--help" || a == "-h") {
      cl.help = true;
    } else if (a == "--data-dir") {
      if (!value(cl.dataDir)) return std::nullopt;
      // The comma operator sets error first and then yields nullopt as the result; the other
      // one-line failures work the same way.
      if (cl.dataDir.empty()) return error = "--data-dir: the folder must not be empty", std::nullopt;
    } else if (a == "--seconds") {
      if (!value(v)) return std::nullopt;
      double s;
      // s has no value until ParseDouble succeeds, so the parse must stay on the left of the ||.
      if (!ParseDouble(v, s) || s < 0)
        return error = "--seconds: '" + v + "' is not a number of seconds ≥ 0", std::nullopt;
      if (s > kMaxRunSeconds)
        return error = "--seconds: '" + v + "' is more than " + std::to_string(static_cast<long>(kMaxRunSeconds)) +
                       " (seven days of engine time)",
               std::nullopt;
      // Being optional, seconds tells "--seconds 0" apart from no flag at all.
      cl.seconds = s;
    } else if (a == "--script") {
      if (!value(cl.script)) return std::nullopt;
    } else if (a == "--dump") {
      if (!value(cl.dump)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(cl.screenshot)) return std::nullopt;
    } else if (a == "--lang") {
      if (!value(cl.lang)) return std::nullopt;
      // An empty value is refused too, so an empty lang after Parse means the flag was not given.
      if (cl.lang != "zh" && cl.lang != "en") return error = "--lang: '" + cl.lang + "' is not zh or en", std::nullopt;
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      unsigned s;
      if (!ParseUnsigned(v, s)) return error = "--seed: '" + v + "' is not a whole number", std::nullopt;
      cl.seed = s;
    } else if (a == "--check-content") {
      cl.checkContent = true;
    } else if (a == "--autoplay") {
      cl.autoplay = true;
    } else if (a == "--no-fast-forward") {
      cl.noFastForward = true;
    } else if (a == "--dev-keys") {
      cl.devKeys = true;
    } else if (a == "--days") {
      if (!value(v)) return std::nullopt;
      unsigned d;
      // 0 is refused because days == 0 stands for playing on; the check after the loop relies on
      // this to know that the flag was given.
      if (!ParseUnsigned(v, d) || d < 1 || d > 1000)
        return error = "--days: '" + v + "' is not a whole number of game days from 1 to 1000", std::nullopt;
      cl.days = static_cast<int>(d);
    } else if (a == "--bundle-host" || a == "--clock-url" || a == "--config-host") {
      // The three flags share one check, and the nested conditional below picks the member to
      // assign, with configHost as the remaining case.
      if (!value(v)) return std::nullopt;
      std::string why;
      if (!CheckHostUrl(v, why)) return error = a + ": " + why, std::nullopt;
      (a == "--bundle-host" ? cl.bundleHost : a == "--clock-url" ? cl.clockUrl : cl.configHost) = v;
    } else if (a == "--ads") {
      if (!value(v)) return std::nullopt;
      // The parsed mode is used only as a test; the text itself is stored.
      if (!ParseAdsMode(v))
        return error = "--ads: '" + v + "' is not simulated, instant, unavailable, failing or none", std::nullopt;
      cl.ads = v;
    } else if (a == "--window") {
      if (!value(v)) return std::nullopt;
      // "540x960" splits at index 3 into "540" and "960". The npos test must come first, because
      // npos + 1 wraps to 0 and would pass the whole text as the height. "540x960x2" fails, since
      // "960x2" is not a whole number.
      size_t x = v.find('x');
      unsigned w = 0, h = 0;
      if (x == std::string::npos || !ParseUnsigned(v.substr(0, x), w) || !ParseUnsigned(v.substr(x + 1), h) ||
          w < 120 || h < 120 || w > 8192 || h > 8192)
        return error = "--window: '" + v + "' is not WIDTHxHEIGHT between 120 and 8192", std::nullopt;
      cl.windowWidth = static_cast<int>(w);
      cl.windowHeight = static_cast<int>(h);
    } else {
      // A stray value without a flag before it ends here as well.
      error = "unknown flag '" + a + "' (see --help)";
      return std::nullopt;
    }
  }
  // Checked after the loop so that "--days 3 --autoplay" works as well as the reverse order.
  if (cl.days > 0 && !cl.autoplay)
    return error = "--days: only the autoplay bot counts game days (add --autoplay)", std::nullopt;
  if (cl.noFastForward && !cl.autoplay)
    return error = "--no-fast-forward: only the autoplay bot holds fast-forward (add --autoplay)", std::nullopt;
  if (cl.autoplay && !cl.script.empty())
    return error = "--autoplay: the bot and a --script cannot both drive the game", std::nullopt;
  return cl;
}
