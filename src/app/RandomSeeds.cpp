#include "app/RandomSeeds.h"

#include <cstdint>
#include <random>

#include "game/GameRandom.h"
#include "people/SAUtil.h"
#include "persistence/CFunc.h"

void SeedRandomSources(unsigned seed) {
  GameRandom::Seed(seed);
  // The other sources get seeds of their own, spread from the one given, so their sequences do not mirror the
  // game generator's.
  std::seed_seq spread{seed, 0x6d616c6cu};
  std::uint32_t derived[2];
  spread.generate(derived, derived + 2);
  CFunc::SetRandomSeed(derived[0]);
  SAUtil::SetRandomSortSeed(derived[1]);
}
