#pragma once
// The dump's "vehicles" field: the street's buses and cars.
#include <nlohmann/json.hpp>

/// {alive: {Bus, Car}, spawned: {…}, destroyed: {…}, list: [{type, name, state, position [x, y], floor, target}]}.
nlohmann::json VehiclesDumpField();
