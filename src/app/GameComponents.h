#pragma once
// Registers every component type the game's templates and scene may name.

/// Registers the engine's and the game's component types (idempotent).
void RegisterAllComponents();
