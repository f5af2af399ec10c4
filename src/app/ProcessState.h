#pragma once
// The game keeps a little state for the whole process (the world, the template cache, the panel
// manager, the money store, the camera switches). Tests and benchmarks that boot the game more than
// once in one process start each boot from where a new process would.

/// Returns every process-wide piece of game state to its state at process start.
void ResetGameProcessState();
