/*
 * Reads the player's current activity once, keeps it in a function-local static and asks it for
 * the application context anew on each call.
 */
#include "ads/LumaSDK/AndroidManager.h"

#include <optional>

#include "platform/native/Native.h"

namespace LumaSDK {

namespace {
std::optional<engine::NativeValue>& Activity() {
  static std::optional<engine::NativeValue> activity;
  return activity;
}
}  // namespace

engine::NativeValue AndroidManager::currentlyActivity() {
  auto& activity = Activity();
  // A null result is kept too, because the optional then holds a value: after a failed class
  // lookup only Reset leads to another try.
  if (!activity) {
    auto player = engine::Native::FindClass(kPlayerClass);
    activity = player ? player->GetStatic("currentActivity") : engine::NativeValue{};
  }
  return *activity;
}

engine::NativeValue AndroidManager::GetContext() {
  auto activity = engine::NativeObjectOf(currentlyActivity());
  return activity ? activity->Call("getApplicationContext", {}) : engine::NativeValue{};
}

void AndroidManager::Reset() {
  Activity().reset();
}

}  // namespace LumaSDK
