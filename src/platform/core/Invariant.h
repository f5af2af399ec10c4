#pragma once
// Engine invariants: conditions the engine itself keeps true. A debug build stops
// at once, with the message, where one is broken; a release build does not check.
// Misuse by game code is not an invariant: it is refused with a logged error.
#ifdef NDEBUG
#define MT_INVARIANT(cond, message) ((void)0)
#else
#include <cstdio>
#include <cstdlib>
#define MT_INVARIANT(cond, message)                                                                          \
  do {                                                                                                       \
    if (!(cond)) {                                                                                           \
      std::fprintf(stderr, "%s:%d: engine invariant broken: %s (%s)\n", __FILE__, __LINE__, message, #cond); \
      std::abort();                                                                                          \
    }                                                                                                        \
  } while (0)
#endif
