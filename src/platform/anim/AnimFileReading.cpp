/*
 * Turns JSON fields into checked values and loads the text they are parsed from. The field readers
 * share one pattern: absent or null yields a default, while a wrong type or a broken limit goes
 * through Fail, which throws and so ends the whole read. LoadResource instead logs its failures
 * and returns false.
 */
#include "platform/anim/AnimFileReading.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Resources.h"
#include "platform/log/Log.h"

namespace engine::animfile {

void Fail(const std::string& where, const std::string& what) {
  throw Fault{where.empty() ? what : where + ": " + what};
}

namespace {
std::string Quoted(const char* key) {
  return std::string("\"") + key + "\"";
}
}  // namespace

float Number(const Json& obj, const char* key, float fallback, const std::string& where, double maxMagnitude) {
  auto it = obj.find(key);
  // The fallback is returned as given, without the range check below.
  if (it == obj.end() || it->is_null()) return fallback;
  double d = 0;
  if (it->is_number()) {
    d = it->get<double>();
  } else if (it->is_boolean()) {
    d = it->get<bool>() ? 1 : 0;
  } else if (it->is_string()) {
    // The layout editor writes some numbers as text.
    const std::string& s = it->get_ref<const std::string&>();
    char* end = nullptr;
    d = std::strtod(s.c_str(), &end);
    // strtod stops at the first character it cannot use, so "12.5px" leaves end short and fails.
    // Empty text needs its own test because end then equals the text's end.
    if (s.empty() || end != s.c_str() + s.size()) Fail(where, Quoted(key) + " is not a number");
  } else {
    Fail(where, Quoted(key) + " is not a number");
  }
  // Text such as "inf" or "1e999" parses but is stopped here. maxMagnitude must itself fit a float
  // for the cast to be defined.
  if (!std::isfinite(d) || std::fabs(d) > maxMagnitude) Fail(where, Quoted(key) + " is out of range");
  return static_cast<float>(d);
}

std::string Text(const Json& obj, const char* key, const std::string& fallback, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return fallback;
  if (!it->is_string()) Fail(where, Quoted(key) + " is not text");
  return it->get<std::string>();
}

const Json& List(const Json& obj, const char* key, const std::string& where, size_t maxCount) {
  // Static because a reference is returned: it points here or into obj, so obj must outlive its
  // use.
  static const Json empty = Json::array();
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return empty;
  if (!it->is_array()) Fail(where, Quoted(key) + " is not a list");
  if (it->size() > maxCount) Fail(where, Quoted(key) + " is too long");
  return *it;
}

const Json& Object(const Json& obj, const char* key, const std::string& where, size_t maxCount) {
  static const Json empty = Json::object();
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return empty;
  if (!it->is_object()) Fail(where, Quoted(key) + " is not an object");
  if (it->size() > maxCount) Fail(where, Quoted(key) + " has too many entries");
  return *it;
}

bool LoadResource(const std::string& what, const std::string& path, size_t maxBytes, std::string& text,
                  std::string& file) {
  // Set before the checks, so the caller has the resolved name even on failure.
  file = Resources::FileFor(path);
  std::error_code ec;
  if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
    Log::Error(what + " " + path + ": no such resource");
    return false;
  }
  // The size is checked before anything is read, so a huge file is never loaded.
  std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size > maxBytes) {
    Log::Error(what + " " + file + ": larger than " + std::to_string(maxBytes) + " bytes");
    return false;
  }
  if (!Resources::LoadText(path, text)) {
    Log::Error(what + " " + file + ": unreadable");
    return false;
  }
  return true;
}

}  // namespace engine::animfile
