/*
 * Runs the parsed commands through the host's callbacks, resuming on each call where the last one
 * stopped. An unfinished drag goes first, then a running wait or hold, then further commands until
 * one has to span frames, ends the frame or fails. The first failure is final.
 */
#include "app/ScriptPlayer.h"

#include <utility>

#include "platform/core/World.h"

bool ScriptPlayer::Advance() {
  if (!error.empty()) return false;
  // The commands are one engine call: a handler that destroys the node a tap is working on leaves
  // it destroyed, not freed, until the commands of this frame have run.
  engine::World::BusyScope call;
  // A drag command sends phase 0 itself; the next two calls send 1 and 2, and the commands after
  // it start on the call after that.
  if (dragPhase >= 0) {
    host.drag(dragX, dragY, dragPhase);
    dragPhase = dragPhase == 2 ? -1 : dragPhase + 1;
    return true;
  }
  if (waitUntil >= 0) {
    // The small tolerance lets a clock that lands just under the deadline through rounding end the
    // wait now, not a frame later.
    if (host.now() + 1e-9 < waitUntil) return true;
    waitUntil = -1;
    if (!held.empty()) host.letGo(std::exchange(held, {}));
  }
  while (next < script.commands.size()) {
    const ScriptCommand& c = script.commands[next++];
    std::string why;
    auto fail = [&](const std::string& reason) {
      // The prefix keeps error non-empty even when the host gives no reason, which the test at the
      // top of Advance depends on.
      error = "line " + std::to_string(c.line) + ": " + reason;
      return false;
    };
    using K = ScriptCommand::Kind;
    switch (c.kind) {
      case K::Wait:
        waitUntil = host.now() + c.a;
        return true;
      case K::Tap:
        if (!host.tap(c.path, why)) return fail(why);
        break;
      case K::Press:
        if (!host.press(c.path, why)) return fail(why);
        break;
      case K::Release:
        if (!host.release(c.path, why)) return fail(why);
        break;
      case K::Hold:
        if (!host.press(c.path, why)) return fail(why);
        // Set only once the press has succeeded, so a refused press is never let go.
        held = c.path;
        waitUntil = host.now() + c.a;
        return true;
      case K::Type:
        if (!host.type(c.path, c.text, why)) return fail(why);
        break;
      case K::Key:
        host.key(c.path);
        break;
      case K::Drag:
        dragX = static_cast<float>(c.a);
        dragY = static_cast<float>(c.b);
        host.drag(dragX, dragY, 0);
        dragPhase = 1;
        return true;
      case K::Pinch:
        host.pinch(static_cast<float>(c.a));
        return true;
      case K::Screenshot:
        if (!host.screenshot(c.path, why)) return fail("could not write the screenshot " + c.path + ": " + why);
        break;
      case K::Dump:
        if (!host.dump(c.path, why)) return fail("could not write the dump " + c.path + ": " + why);
        break;
      case K::Video:
        // The video and bus callbacks may be left unset; calling an empty std::function would
        // throw.
        if (!host.video || !host.video(c.path == "complete")) return fail("no sponsor break is showing");
        break;
      case K::Bus:
        if (!host.bus || !host.bus(why)) return fail(why.empty() ? "no tour bus can come" : why);
        break;
      case K::Quit:
        host.quit();
        next = script.commands.size();
        return true;
    }
  }
  return true;
}
