// A text node's kind mark is taken from its template; a value outside the two kinds fails the template.
#include "mall/CreateTextType.h"

#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "platform/core/Node.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace {

class CreateTextTypeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::World::Get().Reset();
    RegisterAllComponents();
  }
  void TearDown() override { engine::World::Get().Reset(); }
  // The template of one text node carrying the mark with the given field ("" for none).
  static std::string Json(const std::string& field) {
    // The field is pasted in as raw JSON after the type. Passing "textType": 1 gives {"type":
    // "CreateTextType", "textType": 1}, while an empty field leaves out the comma too, so the text
    // still parses.
    return R"({"name": "Label", "components": [{"type": "CreateTextType")" + (field.empty() ? "" : ", " + field) +
           "}]}";
  }
};

TEST_F(CreateTextTypeTest, TheTemplateSetsTheKind) {
  // The kind can be given as a number or by name, and a template without the field ends up
  // localized, the same as 0.
  struct Case {
    const char* field;
    TextType kind;
  } cases[] = {{"", TextType::localized},
               {R"("textType": 0)", TextType::localized},
               {R"("textType": 1)", TextType::normal},
               {R"("textType": "normal")", TextType::normal},
               {R"("textType": "localized")", TextType::localized}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    std::string error;
    auto t = engine::Template::FromText(Json(c.field), "Prefabs/Label.json", &error);
    ASSERT_NE(t, nullptr) << error;
    engine::Node* node = t->Instantiate(nullptr, &error);
    ASSERT_NE(node, nullptr) << error;
    auto* mark = node->GetComponent<CreateTextType>();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->textType, c.kind);
  }
}

TEST_F(CreateTextTypeTest, AKindOutsideTheTwoFailsTheTemplate) {
  // These are the values just past either end of the range, an unknown name, a number too large
  // for a 32-bit int, and a value of the wrong type.
  for (const char* field : {R"("textType": 2)", R"("textType": -1)", R"("textType": "bold")",
                            R"("textType": 99999999999999)", R"("textType": [1])"}) {
    SCOPED_TRACE(field);
    std::string error;
    auto t = engine::Template::FromText(Json(field), "Prefabs/Label.json", &error);
    // The template may be refused while its text is parsed or only when it is instantiated. Both
    // steps write to the same error string, so the test accepts either.
    engine::Node* node = t ? t->Instantiate(nullptr, &error) : nullptr;
    EXPECT_EQ(node, nullptr);
    // Failing is not enough: the message has to name the field.
    EXPECT_NE(error.find("textType"), std::string::npos) << error;
  }
}

}  // namespace
