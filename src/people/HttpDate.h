#pragma once
// Dates as web servers send them in the "Date" header (RFC 1123,
// "Sun, 06 Nov 1994 08:49:37 GMT"), and the calendar arithmetic behind it.
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

/// Static parsing of HTTP dates.
class HttpDate {
 public:
  /// The instant of an RFC 1123 date in GMT/UTC ("+0000" too); nullopt for anything else.
  static std::optional<std::time_t> Parse(std::string_view text);
  /// Days from 1970-01-01 to the given proleptic Gregorian date (negative before it).
  static long long DaysFromCivil(int year, int month, int day);
  /// Whether the date exists (month 1..12, day within the month; leap years counted).
  static bool ValidDate(int year, int month, int day);
  /// The local calendar day of an instant as "yyyy-MM-dd", always with four year digits ("0001-01-01").
  static std::string LocalDay(std::time_t when);
};
