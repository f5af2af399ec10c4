#include "platform/input/Key.h"

#include <SDL2/SDL_keyboard.h>

namespace engine {

Key::Key(std::string_view keyName) {
  name.reserve(keyName.size());
  for (char c : keyName) name.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  // Short forms people type in scripts.
  if (name == "esc")
    name = "escape";
  else if (name == "enter")
    name = "return";
  else if (name == "del")
    name = "delete";
}

Key Key::FromSdl(SDL_Keycode code) {
  // SDL_GetKeyName is a table lookup and works without SDL being initialised.
  const char* sdlName = SDL_GetKeyName(code);
  return Key(std::string_view(sdlName ? sdlName : ""));
}

}  // namespace engine
