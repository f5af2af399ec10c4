#pragma once
// What the people of the mall read of the world around them: the building's
// shops, entrance and elevator stops, the clock, the shop sheet and figure
// tables, the player's gold, the comment ledger and the street. The game wires
// each hook at start-up (the app layer, which sees every subsystem); tests wire
// their own. An unwired hook answers the documented empty value.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/FloorInfoType.h"
#include "game/FloorPosType.h"
#include "game/ShopsTypeEnum.h"

namespace engine {
class Node;
}
class INpcShop;

/// The business hours of one shop kind (its entry of the shop sheet).
struct ShopHours {
  /// The shop kind.
  ShopsTypeEnum shopType = ShopsTypeEnum::None;
  /// Game hour at which the shop opens.
  int startBusinessTime = 0;
  /// Game hour at which it closes.
  int endBusinessTime = 0;
};

/// The plot selected in the market layout (the shop a hire is for).
struct SelectedShop {
  ShopsTypeEnum curShopName = ShopsTypeEnum::None;
  FloorInfoType floorInfo = FloorInfoType::None;
  FloorPosType floorPos = FloorPosType::None;
};

/// The people's hooks into the rest of the game.
struct NpcWorld {
  /// The operating shops, in the building's order.
  static inline std::function<std::vector<INpcShop*>()> shops;
  /// The building's entrance.
  static inline std::function<engine::Node*()> startPos;
  /// The elevator stop of a floor (0 = ground floor).
  static inline std::function<engine::Node*(int)> elevatorPos;
  /// Whether the building has set up its plots.
  static inline std::function<bool()> areaInitOver;
  /// The game clock's hour.
  static inline std::function<int()> hour;
  /// Whether the fast-forward button is held now (someone made now starts at the fast pace).
  static inline std::function<bool()> fastForward;
  /// The shop sheet's entry of a kind; nullopt when the sheet lacks it.
  static inline std::function<std::optional<ShopHours>(ShopsTypeEnum)> hours;
  /// Skeleton paths of the customer figure rows (each row resolved to the last row of its name).
  static inline std::function<std::vector<std::string>()> customerSkeletons;
  /// Skeleton path of a shop kind's clerk figure; "" when none.
  static inline std::function<std::string(ShopsTypeEnum)> clerkSkeleton;
  /// Name of the shared animation list's entry; "" outside the list.
  static inline std::function<std::string(int)> animEntry;
  /// The localized text of a key.
  static inline std::function<std::string(const std::string&)> localized;
  /// Settles the player's gold by an amount (no floating text).
  static inline std::function<void(int)> settle;
  /// Shows the floating money text of an amount.
  static inline std::function<void(int)> floatAmount;
  /// The plot selected in the market layout.
  static inline std::function<SelectedShop()> selectedShop;
  /// Records a customer's comment (text, speaker's name) as a good comment.
  static inline std::function<void(const std::string&, const std::string&)> comment;
  /// Opens a speech bubble (the bubble component, text, the speaker's node).
  static inline std::function<void(engine::Node*, const std::string&, engine::Node*)> bubble;
  /// The street waypoint a customer who crosses the bus stop after shopping walks to.
  static inline std::function<engine::Node*()> busStopWaypoint;

  /// The operating shops, or none.
  static std::vector<INpcShop*> Shops();
  /// The entrance, or nullptr.
  static engine::Node* StartPos();
  /// The elevator stop of a floor, or nullptr.
  static engine::Node* ElevatorPos(int floor);
  /// Whether the building is ready (false when unwired).
  static bool AreaInitOver();
  /// Whether the fast-forward is held; false when nothing tells.
  static bool FastForward();
  /// The clock's hour (0 when unwired).
  static int Hour();
  /// The sheet entry of a kind, or nullopt.
  static std::optional<ShopHours> Hours(ShopsTypeEnum kind);
  /// Forgets every hook (tests).
  static void Clear();
};
