#pragma once
// The encrypted typed record kept under the single preference key "GameData": integer entries and
// string entries (booleans are strings "True"/"False"). It is read once when first used; every
// write rewrites the whole record, encrypts it with the device's key and flushes the store.
#include <memory>
#include <string>

#include "persistence/InsertionOrderedMap.h"

/// Single instance of the encrypted record, created on first use.
class GameData {
 public:
  using IntMap = InsertionOrderedMap<int>;
  using StrMap = InsertionOrderedMap<std::string>;

  /// The preference key holding the record.
  static constexpr const char* _key = "GameData";
  /// Separator between entries.
  static constexpr const char* _bigDelimiter = "|*|";
  /// Separator between the tag, key and value of one entry.
  static constexpr const char* _smallDelimiter = "|#|";

  /// The single record, loaded from the preference store on first use.
  static GameData& Instance();
  /// Drops the single record so the next Instance() loads it afresh (tests only).
  static void ResetInstanceForTests();

  /// Stores an integer entry and saves.
  void SetInt(const std::string& key, int value);
  /// Stores a string entry and saves.
  void SetString(const std::string& key, const std::string& value);
  /// Stores a boolean as the string entry "True" or "False" and saves.
  void SetBool(const std::string& key, bool value);
  /// The integer entry, or the default when absent.
  int GetInt(const std::string& key, int defaultValue) const;
  /// The string entry, or the default when absent.
  std::string GetString(const std::string& key, const std::string& defaultValue) const;
  /// The string entry read as a boolean (any letter case); the default when absent or not a boolean.
  bool GetBool(const std::string& key, bool defauleValue) const;
  /// Same as GetBool.
  bool GetBool2(const std::string& key, bool defauleValue) const;
  /// Writes the whole record to the preference store and flushes it, if anything was written.
  void Save();
  /// Deletes every preference key of the game; the in-memory entries stay.
  void ClearData();
  /// Does nothing; kept for callers of the record's full interface.
  void SetDicData();

  /// Reads a plain record into the maps, which it empties first. Bad entries are skipped and
  /// logged; everything else is kept.
  static void ParseRecord(const std::string& plain, IntMap& ints, StrMap& strs);
  /// Builds the plain record: integer entries, then string entries, in map order.
  static std::string BuildRecord(const IntMap& ints, const StrMap& strs);

  /// The integer entries (for tests and the state dump).
  const IntMap& IntData() const { return _dictIntData; }
  /// The string entries (for tests and the state dump).
  const StrMap& StrData() const { return _dictStrData; }

 private:
  GameData();

  IntMap _dictIntData;
  StrMap _dictStrData;
  std::string _encryptKey;
  bool _needSave = false;

  static std::unique_ptr<GameData>& Slot();
};
