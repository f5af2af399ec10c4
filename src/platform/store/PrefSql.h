#pragma once
// SQLite helpers shared by the preference store's two source files.
#include <sqlite3.h>

#include <string>

namespace engine {

/// Statement and column helpers of the preference store.
class PrefSql {
 public:
  /// The names the type column holds, in the order of the store's value kinds (int, float, string).
  static constexpr const char* kTypeNames[] = {"int", "float", "string"};

  /// Runs a statement; on failure `why` says which and how.
  static bool Exec(sqlite3* db, const char* sql, std::string& why) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
    why = std::string(sql) + ": " + (err ? err : "?");
    sqlite3_free(err);
    return false;
  }

  /// A text column as a string ("" for NULL), embedded zeros included.
  static std::string ColumnString(sqlite3_stmt* stmt, int col) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, col))) : "";
  }
};

}  // namespace engine
