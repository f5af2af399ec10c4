#pragma once
// The street in front of the mall: its waypoints, the tour guide who walks in
// at every 10 o'clock tick, and the tour bus the tour group's reward summons.
//
// Street waypoints (AllPosList): 0 bus stop, 1 bus away, 3 guide's spot,
// 4 car stop, 5 car away, 6 where the rich lady gets out, 7 her spot, 8 the
// exit of the visitors, 9 where bus passengers get out.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/YaSingleMono.h"
#include "platform/core/Handle.h"
#include "platform/core/Node.h"

class Bus;
class GuideNPC;

/// The street's waypoints and its bus and guide (the last created is Instance).
class BusList : public YaSingleMono<BusList> {
 public:
  /// Waypoints the street needs at least.
  static constexpr int kWaypoints = 10;
  /// The hour tick at which the guide walks in.
  static constexpr int kTourHour = 10;

  /// Template of the tour bus.
  std::string _busTemplate;
  /// The bus spawned last.
  engine::Handle<Bus> bus;
  /// Template of the tour guide.
  std::string _GuideNPCTemplate;
  /// The guide spawned last.
  engine::Handle<GuideNPC> guidenpc;
  /// Template of the rich lady (the car lets her out).
  std::string _fupoNPC;
  /// Template of the customers the bus brings.
  std::string CustomerNPCTemplate;
  /// The street waypoints, 0 to 9.
  std::vector<engine::Handle<engine::Node>> AllPosList;
  /// Where the guide is placed (parent of the spawned guide).
  engine::Handle<engine::Node> TourPos;

  /// The hourly hook: at hour 10 the guide comes.
  void ShowActionTime(int curHour);
  /// Puts a guide under TourPos, stores it in guidenpc and starts him.
  void GenerateTour();
  /// Puts a bus under this node, stores it in bus and starts it (the tour group's reward).
  void GenerateBus();
  /// The street waypoint with this index of the current street, or nullptr with an error line.
  static engine::Node* Waypoint(int index);

  /// Reads the templates, AllPosList and TourPos (paths inside the template).
  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;
  /// Writes the templates and how many waypoints are set.
  void Describe(nlohmann::json& out) const override;

 protected:
  /// Listens to the hourly tick.
  void Start() override;
};
