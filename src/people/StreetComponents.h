#pragma once
// Registers the street's components: BusList, CarList, Bus, Car, FupoNPC, GuideNPC.

/// Registers the street's component types by name.
void RegisterStreetComponents();
