/*
 * Keeps the two statement rows in step with the shop on one plot. ShowFor selects the plot; each
 * Update then looks up that plot's shop, compares its figures with the copy last drawn and
 * rewrites the cells only on a difference.
 */
#include "ui/recruit/ShopStatementTable.h"

#include <cstdlib>

#include "mall/SetShopsOrder.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"

namespace {

constexpr engine::Color kGain{0.243f, 0.608f, 0.310f};  // #3E9B4F
constexpr engine::Color kLoss{0.851f, 0.271f, 0.231f};  // #D9453B
constexpr engine::Color kInk{0.231f, 0.184f, 0.247f};   // #3B2F3F

// A figure short enough for its cell: up to five digits as they are, then thousands and millions.
std::string Short(std::int64_t v) {
  const std::int64_t a = v < 0 ? -v : v;
  const std::string sign = v < 0 ? "-" : "";
  // Division cuts off the rest: 99999 stays, 100000 becomes "100K", 1250999 becomes "1250K" and
  // 100000000 becomes "100M". The sign is put back in front.
  if (a < 100000) return sign + std::to_string(a);
  if (a < 100000000) return sign + std::to_string(a / 1000) + "K";
  return sign + std::to_string(a / 1000000) + "M";
}

std::string Paid(std::int64_t v) {
  return v == 0 ? "0" : Short(-v);
}

}  // namespace

std::string ShopStatementTable::CellText(Column column, const ShopDayFigures& day) {
  switch (column) {
    case Column::Served:
      return Short(day.served);
    case Column::Income:
      return Short(day.income);
    case Column::Rent:
      return Paid(day.rent);
    case Column::Wages:
      return Paid(day.wages);
    case Column::Net: {
      const std::int64_t net = day.Net();
      // Short already writes the minus of a loss, so only a gain needs a sign added; zero gets
      // none.
      return (net > 0 ? "+" : "") + Short(net);
    }
  }
  return {};
}

void ShopStatementTable::Read(const nlohmann::json& /*fields*/, engine::ReadContext& /*ctx*/) {}

void ShopStatementTable::ShowFor(const std::string& plotKey) {
  plot = plotKey;
  // Forces a redraw for the new plot even if its figures equal those on screen.
  drawn = false;
  Update();
}

const ShopStatement* ShopStatementTable::Current() const {
  if (plot.empty()) return nullptr;
  for (const auto& shop : SetShopsOrder::ShopsOrder())
    if (shop && shop->PlotKey() == plot) return &shop->statement;
  return nullptr;
}

void ShopStatementTable::Update() {
  const ShopStatement* now = Current();
  // With a shop, both days must match the copy; without one, the last draw must have been dashes
  // too.
  const bool same = drawn && (now ? shown && shown->today == now->today && shown->yesterday == now->yesterday : !shown);
  if (same) return;
  Draw(now);
  if (now)
    shown = *now;
  else
    shown.reset();
  drawn = true;
}

void ShopStatementTable::Draw(const ShopStatement* statement) {
  for (const char* row : {"Today", "Yesterday"}) {
    engine::Node* rowNode = GetNode()->Find(row);
    if (!rowNode) continue;
    // The first letter tells "Today" from "Yesterday"; a renamed row must keep that difference.
    const ShopDayFigures* day = statement ? (row[0] == 'T' ? &statement->today : &statement->yesterday) : nullptr;
    for (int c = 0; c < 5; ++c) {
      engine::Node* cell = rowNode->Find(kCells[c]);
      auto* text = cell ? cell->GetComponent<engine::Text>() : nullptr;
      if (!text) continue;
      const auto column = static_cast<Column>(c);
      text->text = day ? CellText(column, *day) : "-";
      if (column == Column::Net) {
        const std::int64_t net = day ? day->Net() : 0;
        text->color = net > 0 ? kGain : net < 0 ? kLoss : kInk;
      }
    }
  }
}
