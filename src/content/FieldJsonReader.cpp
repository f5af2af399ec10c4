/*
 * Turns JSON text into a document and copies its members into typed fields. Parse sorts the text
 * into object, other value or broken JSON, and ParseObject lets only an object through. The Get
 * overloads look a member up with Find, check its type and then assign, so a missing or mistyped
 * member leaves the field as it was. Type errors pass through Where and Fail into one shared error
 * string.
 */
#include "content/FieldJsonReader.h"

#include <cmath>
#include <limits>

#include "platform/core/JsonText.h"

FieldJsonReader::ParseOutcome FieldJsonReader::Parse(std::string_view text, Json& out, std::string& error) {
  // Blank text is caught before the parser sees it, so it counts as NotAnObject rather than
  // Malformed.
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    error = "the text is empty";
    return ParseOutcome::NotAnObject;
  }
  // Syntax errors, numbers out of range and too deep nesting all end here, with the parser's place.
  if (!engine::ParseJson(text, out, error)) return ParseOutcome::Malformed;
  if (!out.is_object()) {
    error = "the top level is not an object";
    return ParseOutcome::NotAnObject;
  }
  return ParseOutcome::Object;
}

std::optional<FieldJsonReader::Json> FieldJsonReader::ParseObject(std::string_view text, std::string& error) {
  Json doc;
  if (Parse(text, doc, error) != ParseOutcome::Object) return std::nullopt;
  return doc;
}

const FieldJsonReader::Json* FieldJsonReader::Find(const Json& obj, const char* key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return nullptr;
  return &*it;
}

// GetList sets path while it reads an element: with path "ShopFurniture[2]", key "StartGive" gives
// "ShopFurniture[2].StartGive".
std::string FieldJsonReader::Where(const char* key) const {
  return path.empty() ? key : path + "." + key;
}

void FieldJsonReader::Fail(const std::string& where, const char* wanted) {
  if (error.empty()) error = "\"" + where + "\" is not " + wanted;
}

void FieldJsonReader::Get(const Json& obj, const char* key, std::string& out) {
  const Json* v = Find(obj, key);
  if (!v) return;
  if (!v->is_string()) return Fail(Where(key), "a string");
  out = v->get<std::string>();
}

void FieldJsonReader::Get(const Json& obj, const char* key, int& out) {
  const Json* v = Find(obj, key);
  if (!v) return;
  // Tested first because is_number_integer also holds for unsigned values. Read as long long,
  // 18446744073709551615 would wrap to -1 and pass the range check.
  if (v->is_number_unsigned()) {
    auto n = v->get<unsigned long long>();
    if (n > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
      return Fail(Where(key), "a 32-bit integer");
    out = static_cast<int>(n);
    return;
  }
  if (v->is_number_integer()) {
    auto n = v->get<long long>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
      return Fail(Where(key), "a 32-bit integer");
    out = static_cast<int>(n);
    return;
  }
  if (v->is_number_float()) {
    double d = v->get<double>();
    // 3.5 fails because its floor is 3. The range is tested before the cast, which is undefined
    // for a double that int cannot hold.
    if (std::floor(d) != d || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
      return Fail(Where(key), "a 32-bit integer");
    out = static_cast<int>(d);
    return;
  }
  Fail(Where(key), "an integer");
}

void FieldJsonReader::Get(const Json& obj, const char* key, float& out) {
  const Json* v = Find(obj, key);
  if (!v) return;
  if (!v->is_number() || !engine::FitsFloat(v->get<double>())) return Fail(Where(key), "a number");
  out = v->get<float>();
}

void FieldJsonReader::Get(const Json& obj, const char* key, bool& out) {
  const Json* v = Find(obj, key);
  if (!v) return;
  if (!v->is_boolean()) return Fail(Where(key), "a boolean");
  out = v->get<bool>();
}

void FieldJsonReader::Get(const Json& obj, const char* key, std::vector<std::string>& out) {
  const Json* v = Find(obj, key);
  if (!v) return;
  if (!v->is_array()) return Fail(Where(key), "an array of strings");
  // Filled aside and moved at the end, so a bad element leaves out untouched. A null element is an
  // error, unlike a null member.
  std::vector<std::string> items;
  items.reserve(v->size());
  for (size_t i = 0; i < v->size(); ++i) {
    const Json& e = (*v)[i];
    if (!e.is_string()) return Fail(Where(key) + "[" + std::to_string(i) + "]", "a string");
    items.push_back(e.get<std::string>());
  }
  out = std::move(items);
}
