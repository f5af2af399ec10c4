#pragma once
// Engine invariants: conditions the engine itself keeps true. A debug build stops
// at once, with the message, where one is broken; a release build does not check.
// Misuse by game code is not an invariant: it is refused with a logged error. One
// misuse is a fault outright: giving a destroyed node or component new work
// through its engine API (switching it on, moving it, starting a
// routine, a scheduled call or an animation: MT_ALIVE). Its memory is still there
// until the outermost engine call returns, so the check is safe; a debug build
// stops with the message, a release build lets the call do nothing. Letting go
// (switching off, stopping, cancelling) is harmless and allowed.
#ifdef NDEBUG
#define MT_INVARIANT(cond, message) ((void)0)
#define MT_ALIVE(object, call) ((void)0)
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
#define MT_ALIVE(object, call)                                                             \
  do {                                                                                     \
    if ((object)->IsDestroyed()) {                                                         \
      std::fprintf(stderr,                                                                 \
                   "%s:%d: %s on a destroyed object (it answers as destroyed; its memory " \
                   "lasts until the outermost engine call returns)\n",                     \
                   __FILE__, __LINE__, call);                                              \
      std::abort();                                                                        \
    }                                                                                      \
  } while (0)
#endif
