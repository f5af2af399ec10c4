#pragma once
// Registers the street's components: BusList, CarList, Bus, Car, FupoNPC, GuideNPC,
// and tells the customers where the street's exit is.

/// Registers the street's component types by name and wires the customers' bus-stop waypoint.
void RegisterStreetComponents();
