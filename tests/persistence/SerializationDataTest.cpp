/*
 * Exercises scene helpers on real nodes and a mesh. SerializationData carries entries between
 * listData and the table behind dict(): OnAfterDeserialize fills the table from the list and
 * OnBeforeSerialize the list from the table, so a test edits one side, calls the hook and reads
 * the other. The remaining tests clear a node's children and colour a mesh.
 */
#include "persistence/SerializationData.h"

#include <gtest/gtest.h>

#include "persistence/CFunc.h"
#include "persistence/Extension.h"
#include "platform/core/World.h"

namespace {

class SceneUtilityTest : public ::testing::Test {
 protected:
  // The World is shared by the tests, so it is reset before and after each one to keep nodes from
  // carrying over.
  void SetUp() override { engine::World::Get().Reset(); }
  void TearDown() override { engine::World::Get().Reset(); }
};

TEST_F(SceneUtilityTest, RepeatedNamesLoadAsNumberedEmptyEntries) {
  engine::Node* host = engine::Node::Create("host");
  engine::Node* target = engine::Node::Create("target");
  auto* data = host->AddComponent<Brisk::Jason::SerializationData>();
  // The first a keeps its name and target. The repeats become a(1) and a(2) without a target,
  // though their list entries have one, and the b between them does not restart the count.
  data->listData = {{"a", target->Self()}, {"a", target->Self()}, {"b", target->Self()}, {"a", target->Self()}};
  data->OnAfterDeserialize();
  auto& d = data->dict();
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0].first, "a");
  EXPECT_EQ(d[0].second.Get(), target);
  EXPECT_EQ(d[1].first, "a(1)");
  EXPECT_FALSE(d[1].second);
  EXPECT_EQ(d[2].first, "b");
  EXPECT_EQ(d[3].first, "a(2)");
  EXPECT_FALSE(d[3].second);
}

TEST_F(SceneUtilityTest, SerialisingWritesTheTableInOrder) {
  auto* data = engine::Node::Create("host")->AddComponent<Brisk::Jason::SerializationData>();
  engine::Node* x = engine::Node::Create("x");
  // Inserted against alphabetical order, so a table sorted by name would fail the checks below.
  data->dict() = {{"second", x->Self()}, {"first", {}}};
  data->OnBeforeSerialize();
  ASSERT_EQ(data->listData.size(), 2u);
  EXPECT_EQ(data->listData[0].name, "second");
  EXPECT_EQ(data->listData[0].target.Get(), x);
  EXPECT_EQ(data->listData[1].name, "first");
}

TEST_F(SceneUtilityTest, ClearChildObejctRemovesEveryChildAtOnce) {
  engine::Node* parent = engine::Node::Create("p");
  for (int i = 0; i < 3; ++i) engine::Node::Create("c" + std::to_string(i))->SetParent(parent);
  CFunc::ClearChildObejct(parent);
  // Read straight after the call, so removal put off to a later update would still show 3.
  EXPECT_EQ(parent->ChildCount(), 0);
  CFunc::ClearChildObejct(nullptr);  // nothing to do, no crash
}

TEST_F(SceneUtilityTest, ChangeVertexColorPaintsEveryVertex) {
  engine::Mesh mesh;
  mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  Extension::ChangeVertexColor(mesh, {1, 0, 0, 1});
  // No colours were set on the mesh, so the helper has to size the array to the three vertices
  // itself.
  ASSERT_EQ(mesh.colors.size(), 3u);
  for (auto& c : mesh.colors) EXPECT_EQ(c, (engine::Color{1, 0, 0, 1}));
}

}  // namespace
