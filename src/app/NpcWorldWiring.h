#pragma once
// Connects the people of the mall to the building, the clock, the tables and
// the player's gold (the people's own layer cannot see them).

/// Wires every NpcWorld hook to the running game's single instances.
void WireNpcWorld();
