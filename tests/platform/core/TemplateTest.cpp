/*
 * Checks that JSON text becomes a reusable template and that a template becomes a tree of nodes,
 * or that either step is refused without leaving anything in the world. FromText rejects bad
 * syntax, structure and component types, while wrong field values surface only in Instantiate. The
 * Widget component writes its hook calls to a shared list, which has to be cleared before each
 * check and shows both the order of waking and that refused trees never woke. The last test feeds
 * cut and randomly edited text through the same two steps.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/ReadContext.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

std::vector<std::string> order;

class Widget : public Component {
 public:
  // The fields may be left out of the JSON: the Widget on Box gives none of them and is still
  // accepted.
  float speed = 1;
  std::string label;
  Handle<Node> target;
  bool targetSeenInAwake = false;
  void Read(const nlohmann::json& j, ReadContext& ctx) override {
    ctx.Get(j, "speed", speed);
    ctx.Get(j, "label", label);
    ctx.GetNode(j, "target", target);
  }

 protected:
  void Awake() override {
    order.push_back(GetNode()->name + ".Awake");
    // Records whether the reference was already resolved at this point; checking target after
    // Instantiate could not tell.
    targetSeenInAwake = static_cast<bool>(target);
  }
  void OnEnable() override { order.push_back(GetNode()->name + ".OnEnable"); }
};

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    ComponentRegistry::Register<Widget>("Widget");
    order.clear();
  }
  void TearDown() override { World::Get().Reset(); }
};

// The target path starts below the template's root, so it is Box/Inner and not Panel/Box/Inner.
// Inner is inactive, which makes it a valid target that must not wake.
const char* kGood = R"({
  "name": "Panel", "position": [1, 2],
  "components": [{"type": "Widget", "speed": 2.5, "label": "hi", "target": "Box/Inner"}],
  "children": [
    {"name": "Box", "scale": [2, 2, 1], "components": [{"type": "Widget"}],
     "children": [{"name": "Inner", "active": false, "components": [{"type": "Widget"}]}]}
  ]})";

TEST_F(TemplateTest, InstantiateReadsFieldsAndRunsAllAwakesBeforeOnEnable) {
  std::string err;
  auto t = Template::FromText(kGood, "Prefabs/Test.json", &err);
  ASSERT_TRUE(t) << err;
  Node* n = t->Instantiate(nullptr, &err);
  ASSERT_TRUE(n) << err;
  auto* w = n->GetComponent<Widget>();
  EXPECT_FLOAT_EQ(w->speed, 2.5f);
  EXPECT_EQ(w->label, "hi");
  EXPECT_TRUE(w->targetSeenInAwake);
  EXPECT_EQ(w->target.Get(), n->Find("Box/Inner"));
  // The template gives only two numbers, so z stays 0.
  EXPECT_EQ(n->LocalPosition(), (Vec3{1, 2, 0}));
  // The inactive node is created but not woken.
  EXPECT_EQ(order, (std::vector<std::string>{"Panel.Awake", "Box.Awake", "Panel.OnEnable", "Box.OnEnable"}));
  EXPECT_FALSE(n->Find("Box/Inner")->ActiveSelf());
}

// The path is resolved anew for each instance; a node remembered in the template would make b's
// widget point into a.
TEST_F(TemplateTest, EachInstanceIsIndependent) {
  auto t = Template::FromText(kGood, "Prefabs/Test.json", nullptr);
  Node* a = t->Instantiate();
  Node* b = t->Instantiate();
  ASSERT_NE(a, b);
  EXPECT_EQ(a->GetComponent<Widget>()->target.Get(), a->Find("Box/Inner"));
  EXPECT_EQ(b->GetComponent<Widget>()->target.Get(), b->Find("Box/Inner"));
}

// The expected text is a substring; where it starts with root/, it also pins the place, with list
// positions counted from 0.
struct BadCase {
  const char* json;
  const char* expect;
};

TEST_F(TemplateTest, MalformedTemplatesAreRefusedWithFileAndPlace) {
  const BadCase cases[] = {
      {"{", "not valid JSON"},
      {R"({"name": 5})", "'name' must be a string"},
      {R"({"components": [{"type": "Nope"}]})", "root/components[0]: unknown component type 'Nope'"},
      {R"({"components": [{}]})", "needs a \"type\""},
      {R"({"children": [{"position": [1]}]})", "root/children[0]: 'position'"},
      {R"({"children": {}})", "'children' must be a list"},
  };
  for (const auto& c : cases) {
    std::string err;
    EXPECT_EQ(Template::FromText(c.json, "Prefabs/Bad.json", &err), nullptr) << c.json;
    EXPECT_NE(err.find("Prefabs/Bad.json"), std::string::npos) << err;
    EXPECT_NE(err.find(c.expect), std::string::npos) << err;
  }
}

// The text is well formed and its type is known, so FromText accepts it and the failure comes
// while the fields are read. The target is missing as well, but the message looked for is the one
// about speed.
TEST_F(TemplateTest, BadFieldFailsInstantiateWithoutLeavingNodes) {
  auto t = Template::FromText(R"({"name":"X","components":[{"type":"Widget","speed":"fast","target":"Missing"}]})",
                              "Prefabs/X.json", nullptr);
  ASSERT_TRUE(t);
  std::string err;
  EXPECT_EQ(t->Instantiate(nullptr, &err), nullptr);
  EXPECT_NE(err.find("'speed' must be a number"), std::string::npos) << err;
  EXPECT_NE(err.find("Prefabs/X.json"), std::string::npos);
  EXPECT_TRUE(World::Get().Roots().empty());
  EXPECT_TRUE(order.empty());
}

// What any read must leave behind: a refused text names the file and builds nothing; an accepted
// one either instantiates one whole tree (its hooks run, no error) or is refused with a message
// naming the file and leaves the world as it was.
void ExpectCleanRead(const std::string& text, const std::string& file) {
  // Clearing first makes the checks below speak of this text alone; the built tree is left
  // standing on return so that the caller can count it.
  World::Get().Reset();
  order.clear();
  std::string err;
  auto t = Template::FromText(text, file, &err);
  if (!t) {
    EXPECT_NE(err.find(file + ": "), std::string::npos) << text << "\n" << err;
    EXPECT_TRUE(World::Get().Roots().empty());
    EXPECT_TRUE(order.empty());
    return;
  }
  EXPECT_TRUE(err.empty()) << err;
  Node* n = t->Instantiate(nullptr, &err);
  if (n) {
    EXPECT_TRUE(err.empty()) << err;
    // A failed ASSERT leaves only this function, not the calling test, and keeps the index below
    // from reading an empty list.
    ASSERT_EQ(World::Get().Roots().size(), 1u) << text;
    EXPECT_EQ(World::Get().Roots()[0].get(), n);
  } else {
    EXPECT_NE(err.find(file + ": "), std::string::npos) << text << "\n" << err;
    EXPECT_TRUE(World::Get().Roots().empty()) << text;
    EXPECT_TRUE(order.empty()) << text;
  }
}

TEST_F(TemplateTest, RandomAndTruncatedBytesNeverCrashTheReader) {
  // A fixed seed gives the same edits on every run, so a failing text can be reproduced.
  std::mt19937 rng(1234);
  std::string good = kGood;
  // Every cut of the template is incomplete JSON, so every one is refused.
  for (size_t len = 0; len < good.size(); ++len) {
    std::string err;
    EXPECT_EQ(Template::FromText(good.substr(0, len), "Prefabs/Cut.json", &err), nullptr) << len;
    EXPECT_NE(err.find("Prefabs/Cut.json: not valid JSON"), std::string::npos) << err;
  }
  // Made of JSON punctuation, digits and letters from the keys, so that edits often land close to
  // valid input.
  const std::string alphabet = "{}[]\",:0123456789.-truefalsnamecomponentschildrentypeWidget \n\\";
  int accepted = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string s = good;
    // One to eight bytes are overwritten in place, so the length never changes; two edits may hit
    // the same byte.
    int edits = 1 + static_cast<int>(rng() % 8);
    for (int k = 0; k < edits; ++k) s[rng() % s.size()] = alphabet[rng() % alphabet.size()];
    ExpectCleanRead(s, "Prefabs/Fuzz.json");
    if (!World::Get().Roots().empty()) ++accepted;
  }
  // Some edits only change a value, so the table really reaches the instantiating side.
  EXPECT_GT(accepted, 0);
  ExpectCleanRead(good, "Prefabs/Good.json");
  // ExpectCleanRead also passes for a refused text, so the unedited template needs this check that
  // it was really built.
  EXPECT_EQ(World::Get().Roots().size(), 1u);
}

}  // namespace
