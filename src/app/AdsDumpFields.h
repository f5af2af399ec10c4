#pragma once
// The dump's fields of the rewarded videos: "ads" and "analytics".

/// Adds the "ads" and "analytics" providers to the state dump.
void RegisterAdsDumpFields();
