#include "content/LocalizedText.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/AudioAndText.h"
#include "content/AudioTextFixture.h"
#include "content/LanaguageManager.h"
#include "platform/core/Node.h"
#include "platform/core/Template.h"
#include "platform/ui/DrawingUiComponents.h"
#include "platform/ui/Text.h"

using contenttest::AudioTextFixture;
using engine::LogCapture;
using engine::Node;
using engine::Text;

namespace {

class LocalizedTextTest : public AudioTextFixture {
 protected:
  void SetUp() override {
    AudioTextFixture::SetUp();
    Resource("Config/Lanaguage/English.json",
             R"([{"id": "TipOK", "content": "OK"}, {"id": "Title", "content": "Mall"}])");
  }
  LanaguageManager* Manager() {
    auto* m = Node::Create("LanaguageManager")->AddComponent<LanaguageManager>();
    Frames(1);
    return m;
  }
  // A node with a text showing "placeholder" and a LocalizedText for key.
  Text* Label(const std::string& key, Node** nodeOut = nullptr) {
    Node* n = Node::Create("Label");
    auto* text = n->AddComponent<Text>();
    text->text = "placeholder";
    n->AddComponent<LocalizedText>()->key = key;
    if (nodeOut) *nodeOut = n;
    return text;
  }
};

TEST_F(LocalizedTextTest, FillsTheTextFromTheNextFrameOn) {
  Manager();
  // The key is set after AddComponent, as a template's fields would be before the node is shown.
  Node* n = Node::Create("Label");
  n->SetActive(false);
  auto* text = n->AddComponent<Text>();
  text->text = "placeholder";
  auto* loc = n->AddComponent<LocalizedText>();
  loc->key = "TipOK";
  n->SetActive(true);
  EXPECT_EQ(text->text, "placeholder");
  Frames(1);
  EXPECT_EQ(text->text, "OK");
  EXPECT_EQ(loc->selfText.Get(), text);
}

TEST_F(LocalizedTextTest, KeyCases) {
  struct Case {
    const char* key;
    const char* shown;
  };
  const Case cases[] = {
      {"Title", "Mall"},
      {"", "placeholder"},  // an empty key leaves the text alone
      {"Missing_2", ""},    // an id no row has shows the empty text
      {"title", ""},        // ids are case-sensitive
  };
  Manager();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Text* text = Label(c.key);
    Frames(2);
    EXPECT_EQ(text->text, c.shown);
  }
}

TEST_F(LocalizedTextTest, ShownBeforeTheTableIsReadItStaysEmptyUntilShownAgain) {
  // The manager exists but its first frame has not come yet.
  auto* m = Node::Create("LanaguageManager")->AddComponent<LanaguageManager>();
  m->SetEnabled(false);
  Node* n = Node::Create("Label");
  n->SetActive(false);
  auto* text = n->AddComponent<Text>();
  text->text = "placeholder";
  n->AddComponent<LocalizedText>()->key = "TipOK";
  n->SetActive(true);
  Frames(1);
  EXPECT_EQ(text->text, "");

  m->SetEnabled(true);
  Frames(2);
  ASSERT_TRUE(m->GetIsReady());
  // The table changing does not refresh a text that is already shown.
  EXPECT_EQ(text->text, "");
  n->SetActive(false);
  n->SetActive(true);
  Frames(1);
  EXPECT_EQ(text->text, "OK");
}

TEST_F(LocalizedTextTest, WaitsUntilTheTableHoldsAsManyRowsAsItsFile) {
  LanaguageManager* m = Manager();
  // As if the file had announced a third row that has not been added yet.
  m->_listCount = 3;
  Text* text = Label("Title");
  Frames(3);
  EXPECT_EQ(text->text, "placeholder");
  m->localizedText.push_back({"Late", "late row"});
  Frames(1);
  EXPECT_EQ(text->text, "Mall");
}

TEST_F(LocalizedTextTest, RefreshesEachTimeItsNodeIsShown) {
  Manager();
  Node* parent = Node::Create("Panel");
  Node* n = Node::Create("Label");
  n->SetParent(parent);
  n->SetActive(false);
  auto* text = n->AddComponent<Text>();
  n->AddComponent<LocalizedText>()->key = "Title";
  n->SetActive(true);
  Frames(1);
  ASSERT_EQ(text->text, "Mall");

  text->text = "changed by someone";
  parent->SetActive(false);
  Frames(1);
  parent->SetActive(true);
  EXPECT_EQ(text->text, "changed by someone");
  Frames(1);
  EXPECT_EQ(text->text, "Mall");
}

TEST_F(LocalizedTextTest, HiddenBeforeTheNextFrameNothingIsWritten) {
  Manager();
  Node* n = nullptr;
  Text* text = Label("Title", &n);
  n->SetActive(false);
  Frames(3);
  EXPECT_EQ(text->text, "placeholder");
}

TEST_F(LocalizedTextTest, WithoutATextOrAManagerNothingBreaks) {
  // No text element: nothing to fill.
  Manager();
  Node* bare = Node::Create("Bare");
  bare->SetActive(false);
  bare->AddComponent<LocalizedText>()->key = "Title";
  bare->SetActive(true);
  Frames(2);
  EXPECT_EQ(bare->GetComponent<LocalizedText>()->selfText.Get(), nullptr);

  // No manager at all: the text is emptied and the miss is logged.
  engine::World::Get().Reset();
  LogCapture log;
  Text* text = Label("Title");
  Frames(1);
  EXPECT_EQ(text->text, "");
  EXPECT_TRUE(log.Contains("LocalizedText: no LanaguageManager for key Title on Label"));
}

TEST_F(LocalizedTextTest, ReadsItsKeyFromATemplate) {
  engine::RegisterDrawingUiComponents();
  RegisterAudioAndTextComponents();
  Manager();
  std::string error;
  auto t = engine::Template::FromText(R"({"name": "Tip", "children": [{"name": "OK", "components": [
      {"type": "Text", "text": "placeholder"}, {"type": "LocalizedText", "key": "TipOK"}]}]})",
                                      "Prefabs/Tip", &error);
  ASSERT_NE(t, nullptr) << error;
  Node* tip = t->Instantiate(nullptr, &error);
  ASSERT_NE(tip, nullptr) << error;
  auto* text = tip->Find("OK")->GetComponent<Text>();
  EXPECT_EQ(text->text, "placeholder");
  Frames(1);
  EXPECT_EQ(text->text, "OK");
}

}  // namespace
