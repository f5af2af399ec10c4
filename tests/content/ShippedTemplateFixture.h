#pragma once
// A fresh world over the shipped Resources/ with every game component registered, for tests that
// instantiate the shipped templates (the tower, the shops) and look at what they hold.
#include <gtest/gtest.h>

#include <string>

#include "app/GameComponents.h"
#include "platform/core/Node.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace contenttest {

/// The shipped resource folder.
inline std::string ShippedResources() {
  return std::string(MT_SOURCE_DIR) + "/Resources";
}

/// Resets the world and the template cache around each test and reads templates from Resources/.
class ShippedTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::World::Get().Reset();
    // The tower's plots, public area and street are game components.
    RegisterAllComponents();
    oldRoot = engine::Resources::Root();
    engine::Resources::SetRoot(ShippedResources());
    engine::Template::ClearCache();
  }
  void TearDown() override {
    engine::World::Get().Reset();
    engine::Template::ClearCache();
    engine::Resources::SetRoot(oldRoot);
  }
  /// Instantiates a shipped template under parent (nullptr: as a root); fails the test on any error
  /// or error line.
  engine::Node* Make(const std::string& path, engine::Node* parent = nullptr) {
    engine::LogCapture log;
    std::string error;
    auto tmpl = engine::Template::Load(path, &error);
    engine::Node* n = tmpl ? tmpl->Instantiate(parent, &error) : nullptr;
    EXPECT_NE(n, nullptr) << path << ": " << error;
    EXPECT_EQ(log.Errors(), 0) << path;
    return n;
  }
  std::string oldRoot;
};

}  // namespace contenttest
