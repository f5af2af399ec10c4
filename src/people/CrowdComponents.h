#pragma once
// Registers the roster, the customers and the clerks by type name.

/// Registers NpcList, NpcPool, CustomerNPC and ClerkNPC.
void RegisterCrowdComponents();
