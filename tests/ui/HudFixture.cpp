/*
 * Replaces settings.json in the game's data folder with given text.
 */
#include "HudFixture.h"

#include <fstream>

void HudFixture::WriteSettings(const std::string& text) {
  std::ofstream(game.DataDir() / "settings.json") << text;
}
