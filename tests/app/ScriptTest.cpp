/*
 * Checks scripts in two halves: Script::Parse, which turns text into a list of commands or refuses
 * it with a message naming the line, and ScriptPlayer, which carries that list out through the
 * callbacks of a ScriptHost. The player tests put lambdas in the host that record what was asked,
 * and a clock that stands still or is moved by hand, so no real seconds pass. Each Advance runs
 * commands until one has to wait, one fails or the list ends. The parsed script is moved into the
 * player, so its commands are checked before that.
 */
#include "app/Script.h"

#include <gtest/gtest.h>

#include "app/ScriptPlayer.h"

namespace {

TEST(ScriptTest, ParsesEveryCommand) {
  std::string error;
  auto s = Script::Parse(
      "# comment\n\nwait 1.5\ntap Canvas/A\npress Canvas/B\nrelease Canvas/B\ntype Canvas/Field 你好 world\n"
      "key q\ndrag 10 -20\npinch 3\nscreenshot out.png\ndump out.json\nquit\n",
      error);
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->commands.size(), 11u);
  EXPECT_EQ(s->commands[0].kind, ScriptCommand::Kind::Wait);
  EXPECT_DOUBLE_EQ(s->commands[0].a, 1.5);
  EXPECT_EQ(s->commands[0].line, 3);
  EXPECT_EQ(s->commands[4].path, "Canvas/Field");
  // Everything after the path is one text, with its inner space and its UTF-8 bytes kept.
  EXPECT_EQ(s->commands[4].text, "你好 world");
  EXPECT_DOUBLE_EQ(s->commands[6].b, -20);
  EXPECT_EQ(s->commands[10].kind, ScriptCommand::Kind::Quit);
}

TEST(ScriptTest, KeysAreTakenByTheirNamesInAnyCaseAndShortForm) {
  for (const char* name : {"q", "Q", "a", "1", "escape", "esc", "Escape", "space", "return", "enter", "backspace", "f1",
                           "tab", "delete", "del", "up"}) {
    std::string error;
    auto s = Script::Parse(std::string("key ") + name + "\n", error);
    ASSERT_TRUE(s) << name << ": " << error;
    // The name is stored as written, so "Q" and "Escape" keep their case here.
    EXPECT_EQ(s->commands[0].path, name);
  }
}

TEST(ScriptTest, VideoEndsTheShowingBreakAndFailsWithoutOne) {
  std::string error;
  auto s = Script::Parse("video complete\nvideo close\nvideo close\n", error);
  ASSERT_TRUE(s) << error;
  std::vector<bool> asked;
  int showing = 2;
  ScriptHost host;
  host.video = [&](bool complete) {
    asked.push_back(complete);
    // The count is tested before it drops: 2 and 1 answer true, 0 answers false, so the third
    // request is the one that fails.
    return showing-- > 0;
  };
  host.now = [] { return 0.0; };
  ScriptPlayer player(std::move(*s), host);
  // The clock never moves, yet all three lines are reached in this one call, because a video
  // command that succeeds holds nothing up.
  EXPECT_FALSE(player.Advance());
  EXPECT_EQ(asked, (std::vector<bool>{true, false, false}));
  EXPECT_NE(player.Error().find("line 3: no sponsor break is showing"), std::string::npos) << player.Error();
}

TEST(ScriptTest, WrongLinesAreRefusedWithTheirNumber) {
  struct Case {
    const char* text;
    const char* expect;
  };
  // Each expected text is only a part of the message, so an entry may leave out its end. The
  // longest wait is 7 * 24 * 3600 = 604800 seconds: 604801 is refused here, while the bound itself
  // is accepted in a later test. A nan compares false with any bound, so it needs an entry of its
  // own.
  const Case cases[] = {
      {"wait\n", "line 1: wait needs a number"},
      {"wait 1\nwait soon\n", "line 2: wait needs a number"},
      {"tap\n", "line 1: tap needs a node path"},
      {"type Canvas/F\n", "line 1: type needs a node path and a text"},
      {"drag 1\n", "line 1: drag needs two numbers"},
      {"drag 1 2 3\n", "line 1: drag needs two numbers"},
      {"jump 3\n", "line 1: unknown command 'jump'"},
      {"quit now\n", "line 1: quit takes nothing"},
      {"key\n", "line 1: key needs one key name"},
      {"key nosuchkey\n", "line 1: unknown key 'nosuchkey'"},
      {"wait 1\nkey q\nkey f99\n", "line 3: unknown key 'f99'"},
      {"wait 1e300\n", "line 1: wait is longer than 604800 seconds (seven days of engine time)"},
      {"wait 2\nwait 604801\n", "line 2: wait is longer than 604800 seconds"},
      {"wait inf\n", "line 1: wait needs a number"},
      {"wait nan\n", "line 1: wait needs a number"},
      {"wait -1\n", "line 1: wait needs a number of seconds ≥ 0"},
      {"video\n", "line 1: video needs complete or close"},
      {"video skip\n", "line 1: video needs complete or close"},
      {"hold\n", "line 1: hold needs a node path and a number of seconds"},
      {"hold Canvas/B\n", "line 1: hold needs a node path and a number of seconds"},
      {"hold Canvas/B 2 3\n", "line 1: hold needs a node path and a number of seconds"},
      {"hold Canvas/B soon\n", "line 1: hold needs a number of seconds ≥ 0"},
      {"hold Canvas/B -1\n", "line 1: hold needs a number of seconds ≥ 0"},
      {"hold Canvas/B nan\n", "line 1: hold needs a number of seconds ≥ 0"},
      {"wait 1\nhold Canvas/B 604801\n", "line 2: hold is longer than 604800 seconds"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Script::Parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.expect), std::string::npos) << "got: " << error;
  }
}

TEST(ScriptTest, PlayerWaitsOnEngineTimeAndStopsAtTheFailingLine) {
  std::string error;
  auto s = Script::Parse("tap A\nwait 1\ntap Missing\ntap A\n", error);
  ASSERT_TRUE(s);
  double now = 0;
  std::vector<std::string> taps;
  ScriptHost host;
  host.now = [&] { return now; };
  host.tap = [&](const std::string& p, std::string& why) {
    if (p == "Missing") {
      why = "no node at path 'Missing'";
      return false;
    }
    taps.push_back(p);
    return true;
  };
  ScriptPlayer player(std::move(*s), host);
  EXPECT_TRUE(player.Advance());
  EXPECT_EQ(taps.size(), 1u);
  now = 0.5;
  EXPECT_TRUE(player.Advance());
  EXPECT_EQ(taps.size(), 1u);
  // The wait began at 0, so it is over at exactly 1.0, and the same call goes straight on to the
  // failing tap.
  now = 1.0;
  EXPECT_FALSE(player.Advance());
  EXPECT_EQ(player.Error(), "line 3: no node at path 'Missing'");
  EXPECT_EQ(taps.size(), 1u);  // the line after the failure never runs
}

TEST(ScriptTest, ALastWaitIsWaitedOutBeforeTheScriptFinishes) {
  std::string error;
  auto s = Script::Parse("tap A\nwait 604800\n", error);
  ASSERT_TRUE(s) << error;
  double now = 0;
  ScriptHost host;
  host.now = [&] { return now; };
  host.tap = [](const std::string&, std::string&) { return true; };
  ScriptPlayer player(std::move(*s), host);
  ASSERT_TRUE(player.Advance());
  EXPECT_FALSE(player.Finished());
  now = 604799.9;
  ASSERT_TRUE(player.Advance());
  EXPECT_FALSE(player.Finished());
  // With no command after the wait, it still takes an Advance at or past its end for Finished to
  // turn true.
  now = 604800;
  ASSERT_TRUE(player.Advance());
  EXPECT_TRUE(player.Finished());
}

TEST(ScriptTest, DragSpansThreeFrames) {
  std::string error;
  auto s = Script::Parse("drag 5 6\n", error);
  std::vector<int> phases;
  ScriptHost host;
  // Time stands still here, so the drag has to move on by calls to Advance and not by the clock.
  host.now = [] { return 0.0; };
  host.drag = [&](float dx, float dy, int phase) {
    // The host is given the whole distance with every phase, not a third of it.
    EXPECT_EQ(dx, 5);
    EXPECT_EQ(dy, 6);
    phases.push_back(phase);
  };
  ScriptPlayer player(std::move(*s), host);
  while (!player.Finished()) ASSERT_TRUE(player.Advance());
  EXPECT_EQ(phases, (std::vector<int>{0, 1, 2}));
}

// A hold presses at once, lets the frames run for its seconds, lets go, and only then goes on.
TEST(ScriptTest, HoldPressesWaitsItsSecondsThenLetsGo) {
  std::string error;
  auto s = Script::Parse("hold Canvas/Speed 2.5\ntap Canvas/A\n", error);
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->commands[0].kind, ScriptCommand::Kind::Hold);
  EXPECT_EQ(s->commands[0].path, "Canvas/Speed");
  EXPECT_DOUBLE_EQ(s->commands[0].a, 2.5);
  double now = 0;
  std::vector<std::string> calls;
  ScriptHost host;
  host.now = [&] { return now; };
  host.press = [&](const std::string& p, std::string&) {
    calls.push_back("press " + p);
    return true;
  };
  // Letting go has no result and no reason to fill in, so unlike a press it cannot fail the
  // script.
  host.letGo = [&](const std::string& p) { calls.push_back("up " + p); };
  host.tap = [&](const std::string& p, std::string&) {
    calls.push_back("tap " + p);
    return true;
  };
  ScriptPlayer player(std::move(*s), host);
  ASSERT_TRUE(player.Advance());
  EXPECT_EQ(calls, std::vector<std::string>{"press Canvas/Speed"});
  // The last step played is 149/60, about 2.483 seconds, just short of the hold's end.
  for (now = 0; now < 2.49; now += 1.0 / 60) ASSERT_TRUE(player.Advance());
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_FALSE(player.Finished());
  // Set outright, since adding up 1/60 need not land exactly on 2.5.
  now = 2.5;
  ASSERT_TRUE(player.Advance());
  EXPECT_EQ(calls, (std::vector<std::string>{"press Canvas/Speed", "up Canvas/Speed", "tap Canvas/A"}));
  EXPECT_TRUE(player.Finished());
}

TEST(ScriptTest, AHoldOnANodeThatTakesNoInputFailsAtItsLineAndPressesNothingElse) {
  std::string error;
  auto s = Script::Parse("wait 1\nhold Canvas/Gone 3\n", error);
  ASSERT_TRUE(s) << error;
  double now = 0;
  bool letGo = false;
  ScriptHost host;
  host.now = [&] { return now; };
  host.press = [](const std::string& p, std::string& why) {
    why = "no node at path '" + p + "'";
    return false;
  };
  host.letGo = [&](const std::string&) { letGo = true; };
  ScriptPlayer player(std::move(*s), host);
  ASSERT_TRUE(player.Advance());
  now = 1;
  EXPECT_FALSE(player.Advance());
  EXPECT_EQ(player.Error(), "line 2: no node at path 'Canvas/Gone'");
  // Well past 1 + 3 = 4, when the hold would have ended: the failure lasts, and a press that was
  // refused is never let go.
  now = 10;
  EXPECT_FALSE(player.Advance());
  EXPECT_FALSE(letGo);
}

}  // namespace
