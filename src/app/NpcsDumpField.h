#pragma once
// The "npcs" field of the state dump: the people of the mall by kind (alive,
// spawned, destroyed from the census) and one entry per person walking now.
#include <nlohmann/json.hpp>

/// {alive: {Customer, Clerk, Fupo, Tours}, spawned: {...}, destroyed: {...},
///  list: [{type, name, state, position [x, y], floor, target}]}.
nlohmann::json NpcsDumpField();
