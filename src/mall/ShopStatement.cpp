/*
 * Keeps two days of shop payments as running totals and moves them to and from the preference
 * store as short text. Record changes only today and RollOver shifts today into yesterday, both in
 * memory, so Store must follow for a change to survive a restart. Load reads each day by itself,
 * so damaged text in one day leaves the other intact.
 */
#include "mall/ShopStatement.h"

#include <algorithm>
#include <charconv>

#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"

namespace {

constexpr std::int64_t kLimit = ShopDayFigures::kLimit;

// Adds without wrapping: a day's figure stops at ±kLimit rather than turning sign.
void Add(std::int64_t& to, std::int64_t v) {
  to = std::clamp<std::int64_t>(to + v, -kLimit, kLimit);  // |to|, |v| ≤ 2^62: the sum cannot wrap
}

ShopDayFigures LoadDay(const std::string& key) {
  ShopDayFigures day;
  engine::PrefStore& store = engine::PrefStore::Shared();
  if (!store.HasKey(key)) return day;
  const std::string text = store.GetString(key);
  if (!ShopStatement::Decode(text, day)) {
    engine::Log::Error("ShopStatement: the stored figures under " + key + " are damaged (\"" + text.substr(0, 80) +
                       "\"); that day starts from zero");
    day = {};
  }
  return day;
}

}  // namespace

// Money is signed from the shop's side. Rent and wages arrive negative and are negated into
// positive totals: a rent of -300 raises rent by 300, and Net subtracts it again.
void ShopStatement::Record(int money, ShopMoneyKind kind) {
  switch (kind) {
    case ShopMoneyKind::Customer:
      Add(today.served, 1);
      Add(today.income, money);
      break;
    case ShopMoneyKind::Rent:
      // Widened before the negation, because the lowest int has no positive counterpart in int.
      Add(today.rent, -static_cast<std::int64_t>(money));
      break;
    case ShopMoneyKind::Wage:
      Add(today.wages, -static_cast<std::int64_t>(money));
      break;
    case ShopMoneyKind::Other:
      Add(today.income, money);
      break;
  }
}

void ShopStatement::RollOver() {
  yesterday = today;
  today = {};
}

std::string ShopStatement::Encode(const ShopDayFigures& day) {
  return std::to_string(day.served) + " " + std::to_string(day.income) + " " + std::to_string(day.rent) + " " +
         std::to_string(day.wages);
}

// Accepts exactly what Encode writes, such as "3 120 50 40": single spaces between the numbers and
// nothing before or after. The fields must be listed in the same order in both methods. The result
// is built in a local, so out is untouched on failure.
bool ShopStatement::Decode(const std::string& text, ShopDayFigures& out) {
  ShopDayFigures day;
  const char* p = text.data();
  const char* end = p + text.size();
  for (std::int64_t* field : {&day.served, &day.income, &day.rent, &day.wages}) {
    if (field != &day.served) {
      if (p == end || *p != ' ') return false;
      ++p;
    }
    auto r = std::from_chars(p, end, *field);
    // A number too large for 64 bits fails through r.ec; one that fits but lies beyond kLimit
    // fails the range test, which keeps the bound that Add relies on.
    if (r.ec != std::errc() || *field < -kLimit || *field > kLimit) return false;
    p = r.ptr;
  }
  if (p != end) return false;
  out = day;
  return true;
}

ShopStatement ShopStatement::Load(const std::string& plotKey) {
  ShopStatement s;
  s.today = LoadDay(TodayKey(plotKey));
  s.yesterday = LoadDay(YesterdayKey(plotKey));
  return s;
}

void ShopStatement::Store(const std::string& plotKey) const {
  engine::PrefStore& store = engine::PrefStore::Shared();
  store.SetString(TodayKey(plotKey), Encode(today));
  store.SetString(YesterdayKey(plotKey), Encode(yesterday));
}

void ShopStatement::Erase(const std::string& plotKey) {
  engine::PrefStore& store = engine::PrefStore::Shared();
  store.DeleteKey(TodayKey(plotKey));
  store.DeleteKey(YesterdayKey(plotKey));
}
