#pragma once
// The web build's data folder in IndexedDB (web/library_malltower.js): loaded before boot, flushed after
// every frame that changed a file in it.
extern "C" {
/// Mounts IndexedDB on the folder and starts loading it.
void mt_storage_mount(const char* path);
/// 0 while loading, 1 ready, 2 refused by the browser (private mode, no quota).
int mt_storage_state();
/// Writes changed files back, unless a flush is already running (the next frame's call catches up).
void mt_storage_flush();
}
