#include "platform/store/PrefFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/store/Files.h"

namespace engine {
namespace {

struct Column {
  const char* name;
  const char* type;
  bool notNull;
  int pk;
};

constexpr std::array<Column, 3> kColumns{{
    {"key", "TEXT", true, 1},
    {"type", "TEXT", true, 0},
    {"value", "", false, 0},
}};

bool SameWord(const unsigned char* a, const char* b) {
  if (!a) return *b == '\0';
  for (; *a && *b; ++a, ++b)
    if (std::toupper(*a) != std::toupper(static_cast<unsigned char>(*b))) return false;
  return *a == '\0' && *b == '\0';
}

// Not a database or corrupt pages mean damage; anything else (busy, I/O) is a
// failure to look, after which the file is left where it is.
PrefFile::State Classify(int rc, sqlite3* db, std::string& reason) {
  reason = sqlite3_errmsg(db);
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? PrefFile::State::Damaged : PrefFile::State::Failed;
}

// Runs a query and hands each row to `row`; returns SQLITE_DONE on success.
template <typename RowFn>
int Query(sqlite3* db, const char* sql, RowFn row) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) row(stmt);
  sqlite3_finalize(stmt);
  return rc;
}

std::string LocalStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

PrefFile::State PrefFile::CheckHeader(const std::string& path, std::string& reason) {
  std::error_code ec;
  // SQLite drops a write-ahead log whose database is missing or empty, and with
  // it every value the log holds: that is a damaged store, not a fresh one.
  auto walBytes = std::filesystem::file_size(path + "-wal", ec);
  bool walWithData = !ec && walBytes > 0;
  if (walWithData) {
    auto mainBytes = std::filesystem::file_size(path, ec);
    if (ec && !std::filesystem::exists(path, ec)) {
      reason = "no database beside a write-ahead log of " + std::to_string(walBytes) + " bytes";
      return State::Damaged;
    }
    if (!ec && mainBytes == 0) {
      reason = "an empty database beside a write-ahead log of " + std::to_string(walBytes) + " bytes";
      return State::Damaged;
    }
  }
  if (!std::filesystem::exists(path, ec)) return State::Sound;
  if (!std::filesystem::is_regular_file(path, ec)) {
    reason = "not a file";
    return State::Failed;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    reason = "cannot read it";
    return State::Failed;
  }
  // SQLite sees an empty file as an empty database.
  static constexpr char kMagic[] = "SQLite format 3";
  char head[sizeof kMagic] = {};
  in.read(head, sizeof head);
  if (in.gcount() == 0) return State::Sound;
  if (in.gcount() == static_cast<std::streamsize>(sizeof head) && std::equal(head, head + sizeof head, kMagic))
    return State::Sound;
  reason = "not a SQLite file";
  return State::Damaged;
}

PrefFile::State PrefFile::Check(sqlite3* db, std::string& reason) {
  std::string verdict;
  int rc = Query(db, "PRAGMA integrity_check", [&](sqlite3_stmt* s) {
    if (verdict.empty()) verdict = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  });
  if (rc != SQLITE_DONE) return Classify(rc, db, reason);
  if (verdict != "ok") {
    reason = "integrity check: " + verdict;
    return State::Damaged;
  }

  int tables = 0;
  bool ours = false;
  rc = Query(db, "SELECT name FROM sqlite_master WHERE type = 'table'", [&](sqlite3_stmt* s) {
    ++tables;
    ours = ours || SameWord(sqlite3_column_text(s, 0), kTable);
  });
  if (rc != SQLITE_DONE) return Classify(rc, db, reason);
  if (tables == 0) return State::Sound;
  if (!ours) {
    reason = "a database without a preference table";
    return State::Damaged;
  }

  size_t n = 0;
  bool shapeOk = true;
  rc = Query(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')", [&](sqlite3_stmt* s) {
    if (n >= kColumns.size()) {
      shapeOk = false;
    } else {
      const Column& c = kColumns[n];
      shapeOk = shapeOk && SameWord(sqlite3_column_text(s, 0), c.name) && SameWord(sqlite3_column_text(s, 1), c.type) &&
                (sqlite3_column_int(s, 2) != 0) == c.notNull && sqlite3_column_int(s, 3) == c.pk;
    }
    ++n;
  });
  if (rc != SQLITE_DONE) return Classify(rc, db, reason);
  if (!shapeOk || n != kColumns.size()) {
    reason = "a preference table of a foreign shape";
    return State::Damaged;
  }
  return State::Sound;
}

std::string PrefFile::FreeAsideName(const std::string& path, int& counter) {
  const std::string base = path + ".damaged-" + LocalStamp();
  for (; counter < 1000; ++counter) {
    std::string target = counter == 0 ? base : base + "-" + std::to_string(counter);
    if (!Files::Exists(target) && !Files::Exists(target + "-wal") && !Files::Exists(target + "-shm")) return target;
  }
  return {};
}

bool PrefFile::MoveAside(const std::string& path, std::string& movedTo) {
  const char* companions[] = {"-wal", "-shm"};
  for (int n = 0; n < 1000; ++n) {
    std::string target = FreeAsideName(path, n);
    if (target.empty()) return false;
    // A missing main file (only its journals are left) moves without it.
    if (Files::Exists(path) && !Files::Rename(path, target)) {
      if (Files::Exists(target)) continue;  // taken in the meantime: try the next counter
      return false;
    }
    movedTo = target;
    // A journal left beside a fresh file would be replayed into it, so the
    // move counts only once the companions have gone along as well.
    for (const char* suffix : companions) {
      if (Files::Exists(path + suffix) && !Files::Rename(path + suffix, target + suffix)) return false;
    }
    return true;
  }
  return false;
}

bool PrefFile::CopyAside(const std::string& path, std::string& copiedTo) {
  int n = 0;
  std::string target = FreeAsideName(path, n);
  if (target.empty()) return false;
  // The pair is kept as it was on disk, so that a tool can open the copy and
  // read what the log held.
  if (!Files::Copy(path, target)) return false;
  if (Files::Exists(path + "-wal") && !Files::Copy(path + "-wal", target + "-wal")) return false;
  copiedTo = target;
  return true;
}

}  // namespace engine
