/*
 * Turns the text of an HTTP date into a time_t and a time_t into a local calendar day. Parse walks
 * a position through the text with small readers that fail on the first mismatch, then checks the
 * ranges and counts the seconds from the day number. Parse works in UTC throughout, whereas
 * LocalDay uses the machine's time zone, so the two can name different days for the same moment.
 */
#include "people/HttpDate.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <string>

namespace {

// Reads exactly `digits` decimal digits at pos.
bool ReadNumber(std::string_view s, size_t& pos, int digits, int& out) {
  // Position and result change only on success, so a caller may try again at the same place with
  // another digit count.
  if (pos + digits > s.size()) return false;
  int v = 0;
  for (int i = 0; i < digits; ++i) {
    char c = s[pos + i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  pos += digits;
  out = v;
  return true;
}

bool Expect(std::string_view s, size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Gives 1 to 12, ignoring case; 0 means that the name is no month.
int MonthNumber(std::string_view name) {
  static constexpr std::array<std::string_view, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (size_t i = 0; i < months.size(); ++i)
    if (SameLetters(name, months[i])) return static_cast<int>(i) + 1;
  return 0;
}

bool IsWeekday(std::string_view name) {
  static constexpr std::array<std::string_view, 7> days = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  for (auto d : days)
    if (SameLetters(name, d)) return true;
  return false;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

long long HttpDate::DaysFromCivil(int year, int month, int day) {
  // Howard Hinnant's days_from_civil: exact for every Gregorian date.
  long long y = year - (month <= 2 ? 1 : 0);
  // Division in C++ rounds towards zero, so negative years are shifted first: y = -1 gives era -1
  // and year 399 of that era.
  long long era = (y >= 0 ? y : y - 399) / 400;
  long long yoe = y - era * 400;
  // Months count from March (0) to February (11), which puts the leap day at the end of the
  // counted year.
  long long mp = (month + 9) % 12;
  // For April 1, mp is 1 and (153 + 2) / 5 = 31, the days of March before it.
  long long doy = (153 * mp + 2) / 5 + day - 1;
  long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01 era is 4 and doe 135080: 584388 + 135080 - 719468 = 0, the first day of Unix
  // time.
  return era * 146097 + doe - 719468;
}

bool HttpDate::ValidDate(int year, int month, int day) {
  static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1) return false;
  // So 2000 is a leap year and 1900 is not.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  int max = lengths[month - 1] + (month == 2 && leap ? 1 : 0);
  return day <= max;
}

std::optional<std::time_t> HttpDate::Parse(std::string_view text) {
  std::string_view s = Trim(text);
  size_t pos = 0;
  // "Sun, "
  if (s.size() < 5 || !IsWeekday(s.substr(0, 3))) return std::nullopt;
  pos = 3;
  if (!Expect(s, pos, ',') || !Expect(s, pos, ' ')) return std::nullopt;
  int day = 0, year = 0, hour = 0, minute = 0, second = 0;
  // The day may have one digit in what some servers send.
  if (!ReadNumber(s, pos, 2, day)) {
    if (!ReadNumber(s, pos, 1, day)) return std::nullopt;
  }
  if (!Expect(s, pos, ' ') || pos + 3 > s.size()) return std::nullopt;
  int month = MonthNumber(s.substr(pos, 3));
  pos += 3;
  if (month == 0 || !Expect(s, pos, ' ') || !ReadNumber(s, pos, 4, year) || !Expect(s, pos, ' ') ||
      !ReadNumber(s, pos, 2, hour) || !Expect(s, pos, ':') || !ReadNumber(s, pos, 2, minute) || !Expect(s, pos, ':') ||
      !ReadNumber(s, pos, 2, second) || !Expect(s, pos, ' '))
    return std::nullopt;
  std::string_view zone = s.substr(pos);
  if (!SameLetters(zone, "GMT") && !SameLetters(zone, "UTC") && zone != "+0000") return std::nullopt;
  // Second 60 is let through for leap seconds and counts as second 0 of the next minute.
  if (!ValidDate(year, month, day) || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  long long days = DaysFromCivil(year, month, day);
  return static_cast<std::time_t>(days * 86400 + hour * 3600 + minute * 60 + second);
}

std::string HttpDate::LocalDay(std::time_t when) {
  std::tm tm{};
  // When the time cannot be converted, the result is still a well-formed day, the earliest one
  // with year 1.
  if (!localtime_r(&when, &tm)) return "0001-01-01";
  // strftime's %Y drops leading zeros ("1-01-01"), which no reader of the day expects.
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  return text;
}
