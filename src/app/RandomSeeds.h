#pragma once
// One seed for every random source of the game, so that a run with --seed repeats exactly.

/// Seeds the game's generator with seed and the toolbox's numbers and the shuffles with values made from it.
void SeedRandomSources(unsigned seed);
