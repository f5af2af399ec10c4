#pragma once
// The game's fields of the state dump: panels, tips, gold, clickable nodes, analytics events.

/// Adds the game's providers to the state dump.
void RegisterGameDumpFields();
