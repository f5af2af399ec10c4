#pragma once
// A buy or upgrade button whose price the gold does not cover looks switched
// off: its picture and its labels are greyed. It still takes the tap, which
// answers with the "not enough gold" tip, so the player learns why.
namespace engine {
class Node;
}

/// Greys a button's picture and the texts below it when !affordable; gives them their own colours back otherwise.
void ShowAffordable(engine::Node* button, bool affordable);
/// Whether a button is drawn greyed by ShowAffordable.
bool LooksUnaffordable(const engine::Node* button);
