// The script command that summons the tour bus.
#include <gtest/gtest.h>

#include "app/Script.h"
#include "app/ScriptPlayer.h"

namespace {

TEST(BusScriptTest, ParsesAloneAndRefusesAnythingAfterIt) {
  std::string error;
  auto s = Script::Parse("wait 1\nbus\n", error);
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->commands.size(), 2u);
  EXPECT_EQ(s->commands[1].kind, ScriptCommand::Kind::Bus);
  EXPECT_EQ(s->commands[1].line, 2);
  EXPECT_FALSE(Script::Parse("wait 1\nbus 3\n", error));
  EXPECT_NE(error.find("line 2: bus takes nothing after it"), std::string::npos) << error;
}

TEST(BusScriptTest, PlayerSummonsOnceAndStopsWhenNoBusCanCome) {
  struct Case {
    bool streetThere;
    int summons;
    const char* error;
  };
  const Case cases[] = {{true, 2, ""}, {false, 1, "line 1: there is no street"}};
  for (const Case& c : cases) {
    std::string error;
    auto s = Script::Parse("bus\nbus\n", error);
    ASSERT_TRUE(s);
    int summons = 0;
    ScriptHost host;
    // Time stands still at 0, and as the script has no wait, a single Advance must get through
    // both commands.
    host.now = [] { return 0.0; };
    host.bus = [&](std::string& why) {
      ++summons;
      if (!c.streetThere) why = "there is no street to summon a tour bus on";
      return c.streetThere;
    };
    ScriptPlayer player(*s, host);
    EXPECT_EQ(player.Advance(), c.streetThere);
    EXPECT_EQ(summons, c.summons);
    EXPECT_NE(player.Error().find(c.error), std::string::npos) << player.Error();
    // An empty expected text is found in any string, so this check is what proves that the good
    // run left no error.
    EXPECT_EQ(player.Error().empty(), c.streetThere);
  }
}

}  // namespace
