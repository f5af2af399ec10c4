// Tutorial step records: the kind is parsed from its name after reading, and a
// list with a bad step is refused whole.
#include "people/GuidanceDatas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GuidanceDatasTest, KindsAreParsedFromTheirNames) {
  GuidanceDatas d;
  std::string why;
  ASSERT_TRUE(GuidanceDatas::Parse(
      R"({"guidances":[{"GuidanceKind":"Polt","Content":"先建一个店"},{"GuidanceKind":"Guidance"}]})", d, why))
      << why;
  ASSERT_EQ(d.guidances.size(), 2u);
  EXPECT_EQ(d.guidances[0].kind, GuidanceKind::Polt);
  EXPECT_EQ(d.guidances[0].GuidanceKind, "Polt");
  EXPECT_EQ(d.guidances[0].Content, "先建一个店");
  EXPECT_EQ(d.guidances[1].kind, GuidanceKind::Guidance);
  // A step without Content is accepted and reads as empty text, whereas a step without a kind is
  // refused.
  EXPECT_EQ(d.guidances[1].Content, "");
}

TEST(GuidanceDatasTest, ABadListIsRefusedAndLeavesTheOldOneAlone) {
  struct Case {
    const char* text;
    const char* why;
  };
  // Each fragment must appear in the reason: a zero-based step number, the list's own name, or
  // JSON when the text is cut short. "polt" is refused because upper and lower case matter in a
  // kind.
  for (Case c : {Case{R"({"guidances":[{"GuidanceKind":"polt"}]})", "step 0"},
                 {R"({"guidances":[{"GuidanceKind":"Polt"},{"Content":"x"}]})", "step 1"},
                 {R"({"guidances":[{"GuidanceKind":1}]})", "step 0"},
                 {R"({"guidances":[{"GuidanceKind":"Polt","Content":5}]})", "step 0"},
                 {R"({"guidances":{}})", "guidances"},
                 {R"([])", "guidances"},
                 {R"({"guidances":[)", "JSON"}}) {
    GuidanceDatas d;
    // A record put in beforehand, so a count still at 1 shows that the refused list neither
    // replaced nor added to it.
    d.guidances.push_back({});
    std::string why;
    EXPECT_FALSE(GuidanceDatas::Parse(c.text, d, why)) << c.text;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.text << ": " << why;
    EXPECT_EQ(d.guidances.size(), 1u);
  }
  GuidanceDatas d;
  std::string why;
  // Ten thousand open brackets must come back as a plain refusal instead of using up the stack by
  // recursion.
  EXPECT_FALSE(GuidanceDatas::Parse(std::string(10000, '['), d, why));
}

}  // namespace
