#pragma once
// Registers the components of the comment ledger, the speech bubble and the tutorial overlay.

/// Adds the ledger, panel, bubble and tutorial components to the registry.
void RegisterTalkComponents();
