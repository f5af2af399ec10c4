#pragma once
// The field-mapping reader: a JSON object whose keys are mapped by exact name
// onto fields. Arrays become lists, enumerations are given as integers, and a
// missing key leaves the field's default. A value of the wrong type is an error
// naming the key and where it sits ("ShopFurniture[2].Furniture[0].UpgradePrice");
// only the first error is kept, and the caller rejects the object when there is one.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

/// Maps JSON object keys onto fields, recording the first type error.
class FieldJsonReader {
 public:
  /// The JSON value type read (keys keep their file order).
  using Json = nlohmann::ordered_json;

  /// What a text turned out to hold.
  enum class ParseOutcome { Object, NotAnObject, Malformed };

  /// Parses text; blank text or any JSON value but an object is NotAnObject; broken JSON, a number outside
  /// the double range or nesting deeper than engine::kMaxJsonDepth is Malformed.
  static ParseOutcome Parse(std::string_view text, Json& out, std::string& error);
  /// Parses text that must hold an object; nullopt with the reason when it does not.
  static std::optional<Json> ParseObject(std::string_view text, std::string& error);

  /// Reads a string field.
  void Get(const Json& obj, const char* key, std::string& out);
  /// Reads a 32-bit integer field (a whole number; 3.0 counts, 3.5 does not).
  void Get(const Json& obj, const char* key, int& out);
  /// Reads a float field.
  void Get(const Json& obj, const char* key, float& out);
  /// Reads a boolean field.
  void Get(const Json& obj, const char* key, bool& out);
  /// Reads a list of strings.
  void Get(const Json& obj, const char* key, std::vector<std::string>& out);
  /// Reads an enumeration stored as its integer value.
  template <class E>
  void GetEnum(const Json& obj, const char* key, E& out) {
    int value = static_cast<int>(out);
    Get(obj, key, value);
    out = static_cast<E>(value);
  }
  /// Reads a list of objects, each through readOne (which reads that element's fields).
  template <class T>
  void GetList(const Json& obj, const char* key, std::vector<T>& out,
               const std::function<void(FieldJsonReader&, const Json&, T&)>& readOne) {
    const Json* arr = Find(obj, key);
    if (!arr) return;
    if (!arr->is_array()) {
      Fail(Where(key), "an array");
      return;
    }
    std::vector<T> items;
    items.reserve(arr->size());
    for (size_t i = 0; i < arr->size() && Ok(); ++i) {
      std::string here = Where(key) + "[" + std::to_string(i) + "]";
      if (!(*arr)[i].is_object()) {
        Fail(here, "an object");
        return;
      }
      T item{};
      std::string outer = std::exchange(path, here);
      readOne(*this, (*arr)[i], item);
      path = std::move(outer);
      items.push_back(std::move(item));
    }
    if (Ok()) out = std::move(items);
  }

  /// Whether no error has been recorded.
  bool Ok() const { return error.empty(); }
  /// The first error ("" when none).
  const std::string& Error() const { return error; }

 private:
  // The member when present (null counts as absent); nullptr otherwise.
  static const Json* Find(const Json& obj, const char* key);
  std::string Where(const char* key) const;
  void Fail(const std::string& where, const char* wanted);

  std::string path;
  std::string error;
};
