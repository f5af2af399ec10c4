#pragma once
// Keys by name, as scripts and game code write them: "q", "escape", "space",
// "1", "return", "backspace", "left shift". Names are SDL's key names in lower
// case, plus a few short forms ("esc", "enter").
#include <string>
#include <string_view>

#include <SDL2/SDL_keycode.h>

namespace engine {

/// A keyboard key, held by its normalised name.
class Key {
 public:
  /// The key with this name (any case; "esc" and "enter" stand for "escape" and "return").
  Key(std::string_view keyName);  // NOLINT: implicit so that GetKeyDown("q") reads naturally
  /// Same as the string_view form.
  Key(const char* keyName) : Key(std::string_view(keyName ? keyName : "")) {}
  /// Same as the string_view form.
  Key(const std::string& keyName) : Key(std::string_view(keyName)) {}
  /// The key an SDL key code stands for.
  static Key FromSdl(SDL_Keycode code);

  /// The normalised name ("escape", "q", "1").
  const std::string& Name() const { return name; }
  /// Whether the name is empty (an unknown key).
  bool Empty() const { return name.empty(); }
  bool operator==(const Key& o) const { return name == o.name; }
  bool operator<(const Key& o) const { return name < o.name; }

 private:
  std::string name;
};

}  // namespace engine
