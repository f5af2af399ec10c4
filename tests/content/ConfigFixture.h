#pragma once
// A fresh world on a temporary resource folder holding a small, sound set of
// shop tables (two small kinds, one big kind), a fresh preference file and no
// configuration host; frames step the world and poll the HTTP client. For the
// tests of the shop, layout and gift-code managers.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "content/DownloadEndpoints.h"
#include "platform/core/Node.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/store/PrefStore.h"
#include "support/WavFile.h"

namespace configtest {

/// A furniture sheet with one item of `levels` levels per id given.
inline std::string Sheet(const std::string& kind, const std::vector<std::string>& ids, int levels = 2) {
  std::string items;
  for (const auto& id : ids) {
    std::string lv;
    for (int i = 0; i < levels; ++i)
      lv += std::string(i ? "," : "") + R"({"FurnitureUI":"Icon_)" + id + "_" + std::to_string(i) +
            R"(","FurnitureImg":")" + id + "_" + std::to_string(i) + R"(","UpgradePrice":)" +
            std::to_string(100 * (i + 1)) + R"(,"IncreaseRevenue":)" + std::to_string(i + 1) + R"(,"CostPrice":2})";
    items +=
        std::string(items.empty() ? "" : ",") + R"({"FurnitureID":")" + id +
        R"(","FurnitureDescribe":"d","StartGive":1,"ClerkNpcNum":2,"FurnCount":3,"ViewStateEnum":2,"Furniture":[)" +
        lv + "]}";
  }
  return R"({"ShopEnum":")" + kind + R"(","ShopFurniture":[)" + items + "]}";
}

/// A layout with one attachment per slot name.
inline std::string Layout(const std::vector<std::string>& slots, const std::string& images = "images/Test/") {
  std::string s;
  for (size_t i = 0; i < slots.size(); ++i)
    s += std::string(i ? "," : "") + "\"" + slots[i] + "\":{\"" + slots[i] + "\":{\"x\":" + std::to_string(10 * i) +
         ",\"y\":5,\"width\":40,\"height\":30}}";
  return R"({"skeleton":{"images":")" + images + R"("},"skins":{"default":{)" + s + "}}}";
}

/// The shipped shop defaults of the fixture.
inline const char* kShippedDefaults = R"([
  {"shopType":"HotPotShop","buyShopCostMoney":2000,"shopDefaultMoney":100,"startBusinessTime":10,"endBusinessTime":23},
  {"shopType":"ShoppingShop","buyShopCostMoney":3500,"shopDefaultMoney":800,"startBusinessTime":8,"endBusinessTime":22},
  {"shopType":"GymShop","buyShopCostMoney":60000,"shopDefaultMoney":15000,"startBusinessTime":6,"endBusinessTime":24}
])";

/// A remote shop defaults text that differs from the shipped one in every kind.
inline const char* kRemoteDefaults = R"([
  {"shopType":"HotPotShop","buyShopCostMoney":"1600","shopDefaultMoney":"600","startBusinessTime":9,"endBusinessTime":21},
  {"shopType":"ShoppingShop","buyShopCostMoney":"2800","shopDefaultMoney":"900","startBusinessTime":"8","endBusinessTime":22},
  {"shopType":"GymShop","buyShopCostMoney":48000,"shopDefaultMoney":15100,"startBusinessTime":6,"endBusinessTime":24}
])";

/// The shipped gift codes of the fixture.
inline const char* kShippedCodes = R"([{"cdkeyName":"SHIPPED","cdkeyState":1},{"cdkeyName":"OLD","cdkeyState":0}])";

class ConfigFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    engine::Log::SetEcho(false);
    engine::World::Get().Reset();
    engine::Template::ClearCache();
    dir = std::filesystem::temp_directory_path() /
          ("malltower-config-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    oldRoot = engine::Resources::Root();
    engine::Resources::SetRoot((dir / "Resources").string());
    engine::PrefStore::Shared().Open((dir / "prefs.db").string());
    engine::PrefStore::Shared().DeleteAll();
    DownloadEndpoints::SetConfigHost("");
    WriteSoundTables();
  }
  void TearDown() override {
    engine::HttpClient::Shared().CancelAll();
    engine::World::Get().Reset();
    engine::Template::ClearCache();
    engine::PrefStore::Shared().Close();
    engine::Resources::SetRoot(oldRoot);
    DownloadEndpoints::SetConfigHost("");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  /// Writes a resource file (path relative to the resource folder).
  void Resource(const std::string& path, const std::string& bytes) {
    engine::test::WriteFile(dir / "Resources" / path, bytes);
  }
  /// Removes a resource file.
  void RemoveResource(const std::string& path) { std::filesystem::remove(dir / "Resources" / path); }

  /// The fixture's sound tables: HotPotShop and ShoppingShop small, GymShop big.
  void WriteSoundTables() {
    Resource(
        "Config/FurnitureConfig.json",
        R"({"FurnitureList":["HotPotShop","ShoppingShop","GymShop"],"SmallShops":["HotPotShop","ShoppingShop"],"BigShops":["GymShop"]})");
    Resource("Config/FurnitureJson/HotPotShop.json", Sheet("HotPotShop", {"HotPotShopClerkNpc", "HotPotShopTable"}, 3));
    Resource("Config/FurnitureJson/ShoppingShop.json", Sheet("ShoppingShop", {"ShoppingShopShelf"}));
    Resource("Config/FurnitureJson/GymShop.json", Sheet("GymShop", {"GymShopBike", "GymShopMat"}));
    Resource("Config/ShopDefaultConfig.json", kShippedDefaults);
    // One clerk row per shop kind, in kind order; GymClerk has no "ClerkAnimation".
    Resource("Config/ClerkInformationSheet.json",
             R"([{"SpineName":"HotPotClerk","ClerkAnimation":"work","Path":"Skeletons/Clerk/HotPot"},
                 {"SpineName":"ShoppingClerk","ClerkAnimation":"work","Path":"Skeletons/Clerk/Shopping"},
                 {"SpineName":"MilkTeaClerk","ClerkAnimation":"work","Path":"Skeletons/Clerk/MilkTea"},
                 {"SpineName":"CoutureClerk","ClerkAnimation":"work","Path":"Skeletons/Clerk/Couture"},
                 {"SpineName":"ToyClerk","ClerkAnimation":"work","Path":"Skeletons/Clerk/Toy"},
                 {"SpineName":"PetClerk","ClerkAnimation":"work","Path":"Skeletons/Clerk/Pet"},
                 {"SpineName":"GymClerk","Path":"Skeletons/Clerk/Gym"},
                 {"SpineName":"KtvClerk","ClerkAnimation":"work","Path":"Skeletons/Clerk/Ktv"},
                 {"SpineName":"MovieClerk","ClerkAnimation":"work","Path":"Skeletons/Clerk/Movie"}])");
    Resource("Config/CustomerInformationSheet.json",
             R"([{"SpineName":"Girl","ClerkAnimation":"walk","Path":"Skeletons/Customer/Girl"},
                 {"SpineName":"Boy","ClerkAnimation":"walk","Path":"Skeletons/Customer/Boy"}])");
    Resource("Config/ClerkSpineAimInfo.json", R"({"ClerkSpineAimInfoList":["walk","idle","walk_back","work"]})");
    Resource("Config/FurniturePostion/HotPotShop/PostionConfig.json",
             Layout({"Table_0", "Table_1", "HotPotShop_kuangjia"}));
    Resource("Config/FurniturePostion/ShoppingShop/PostionConfig.json", Layout({"Shelf_0"}, "images/ShoppingShop/"));
    Resource("Config/FurniturePostion/GymShop/PostionConfig.json", Layout({"Bike_0", "Mat_0"}, "images/GymShop/"));
    Resource("Config/FurniturePostion/BG/PostionConfig.json", Layout({"Cloud_0", "Cloud_1"}, "images/BG/"));
    Resource("Config/CDKeyConfig.json", kShippedCodes);
  }

  /// Creates a manager component on a new root node (its Start runs on the next frame).
  template <class T>
  static T* Make(const std::string& name) {
    return engine::Node::Create(name)->AddComponent<T>();
  }

  /// Steps one frame of 1/60 s and moves the HTTP transfers on.
  static void Frame() {
    engine::World::Get().Step(1 / 60.f);
    engine::HttpClient::Shared().Poll();
  }
  /// Steps n frames.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  /// Steps frames until pred holds (at most about five seconds of wall time); whether it held.
  static bool FramesUntil(const std::function<bool()>& pred, int maxFrames = 2500) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return pred();
  }

  std::filesystem::path dir;
  std::string oldRoot;
};

/// The shipped resources of the source tree.
inline std::string ShippedResources() {
  return std::string(MT_SOURCE_DIR) + "/Resources";
}

}  // namespace configtest
