#pragma once
// A new player's way through every panel of the game, as taps on the real
// buttons of a fresh game: the splash and its age notice, the intro, both
// tutorial steps, the recruit list, the HUD with a construction and its detail
// sheet, the tips, the settings, gift-code and privacy sheets, the reviews with
// each filter, the gratitude panel, both visitors' offers, the built shop's
// panel, and the tower at play with its bubbles and floating amounts. At each
// stop the tour calls look(stop name) for the test to read the screen.
#include <functional>
#include <string>
#include <vector>

#include "support/GameHarness.h"

/// Boots game with extraArgs (plus "--ads unavailable") and walks it through every panel; a step that
/// cannot be taken is a test failure and ends the tour.
void WalkEveryPanel(GameHarness& game, const std::vector<std::string>& extraArgs,
                    const std::function<void(const std::string& stop)>& look);
/// Boots game past the intro with simulated videos and shows the sponsor break of the rich lady's offer:
/// the one screen the walk above cannot reach (its videos are unavailable).
void WalkSponsorBreak(GameHarness& game, const std::vector<std::string>& extraArgs,
                      const std::function<void(const std::string& stop)>& look);
