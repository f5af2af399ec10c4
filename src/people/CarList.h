#pragma once
// The rich lady's car service: a car comes at every 20 o'clock tick, whatever
// is already in the street.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/YaSingleMono.h"
#include "platform/core/Handle.h"

class Car;

/// Spawns the evening car (the last created is Instance).
class CarList : public YaSingleMono<CarList> {
 public:
  /// The hour tick at which the car comes.
  static constexpr int kCarHour = 20;

  /// Template of the car.
  std::string _CarTemplate;
  /// The car spawned last.
  engine::Handle<Car> _car;

  /// The hourly hook: at hour 20 a car comes.
  void ShowActionTime(int curHour);
  /// Puts a car under this node, stores it in _car and starts it.
  void CreateCar();

  /// Reads _CarTemplate.
  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;
  /// Writes _CarTemplate.
  void Describe(nlohmann::json& out) const override;

 protected:
  /// Listens to the hourly tick.
  void Start() override;
};
