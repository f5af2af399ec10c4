#pragma once
// The two values of the Android player the SDK calls pass: the current
// activity and its application context. On a desktop there is no player class,
// so both are null objects.
#include "platform/native/NativeValue.h"

namespace LumaSDK {

/// The Android activity and context, read once from the engine's player class.
class AndroidManager {
 public:
  /// The engine's Android player class, whose static field "currentActivity" holds the activity.
  static constexpr const char* kPlayerClass = "com.malltower.engine.Player";
  /// The current activity (a null object without the player class); read on first use.
  static engine::NativeValue currentlyActivity();
  /// The activity's application context ("getApplicationContext"; a null object without an activity).
  static engine::NativeValue GetContext();
  /// Forgets the activity read, so the next use reads it again (tests).
  static void Reset();
};

}  // namespace LumaSDK
