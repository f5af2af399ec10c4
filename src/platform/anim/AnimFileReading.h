#pragma once
// What the skeleton and animator readers share: field readers that stop at the
// first fault with its place ("bone \"hip\": \"x\" is out of range"), and the
// loading of a resource file whose size is checked before it is read. Internal
// to the animation facility.
#include <cstddef>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::animfile {

using Json = nlohmann::json;

/// A damaged file: the reader stops at the first fault; text says where and what.
struct Fault {
  std::string text;
};

/// Throws the fault "where: what" (caught by the reader's Parse, never across frame code).
[[noreturn]] void Fail(const std::string& where, const std::string& what);

/// A number field: a JSON number, its text ("12.5") or a boolean (1 / 0); absent or null gives fallback.
/// Not finite or above maxMagnitude in size fails.
float Number(const Json& obj, const char* key, float fallback, const std::string& where, double maxMagnitude);
/// A text field; absent or null gives fallback.
std::string Text(const Json& obj, const char* key, const std::string& fallback, const std::string& where);
/// A list field of at most maxCount entries; absent or null gives an empty list.
const Json& List(const Json& obj, const char* key, const std::string& where, size_t maxCount);
/// An object field of at most maxCount entries; absent or null gives an empty object.
const Json& Object(const Json& obj, const char* key, const std::string& where, size_t maxCount);

/// Index of the first item whose name is name; -1 when none is.
template <class Items>
int IndexOf(const Items& items, const std::string& name) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].name == name) return static_cast<int>(i);
  return -1;
}

/// Reads Resources/<path>.json for a reader named what ("Skeleton"): false with one error line (naming
/// the file) when it is missing, over maxBytes (checked before reading) or unreadable.
bool LoadResource(const std::string& what, const std::string& path, size_t maxBytes, std::string& text,
                  std::string& file);

}  // namespace engine::animfile
