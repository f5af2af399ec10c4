#pragma once
// The building's path-finding grid rescans when a shop appears, is bought or
// goes, so its obstacles and walkways take effect (or stop) for every walker.
#include "platform/core/Handle.h"
#include "platform/core/Node.h"
#include "platform/core/Routine.h"

/// Rescans the scene's path-finding grid now; nothing when the scene has none.
void RescanNavGrid();
/// A routine that rescans once a node queued for destruction is gone (its areas count until then).
engine::Task<> RescanNavGridOnceGone(engine::Handle<engine::Node> node);
