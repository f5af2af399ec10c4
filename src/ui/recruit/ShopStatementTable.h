#pragma once
// The shop panel's statement: a small table of today's and yesterday's
// customers served, income, rent, clerk wages and net of the shown shop, so a
// player sees at a glance why the shop earns what it earns. The figures are the
// shop's own statement (recorded as the money moves); the table redraws itself
// whenever they change while the panel is open.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "mall/ShopStatement.h"
#include "platform/core/Component.h"

/// Fills the rows "Today" and "Yesterday" below its node, each with the cells Served, Income, Rent, Wages, Net.
class ShopStatementTable : public engine::Component {
 public:
  /// The figures of a day, one per cell.
  enum class Column { Served, Income, Rent, Wages, Net };
  /// The cell names, in column order.
  static constexpr const char* kCells[] = {"Served", "Income", "Rent", "Wages", "Net"};

  /// Shows the statement of the operating shop on a plot; the rows show dashes while none stands there.
  void ShowFor(const std::string& plotKey);
  /// The plot shown ("" before ShowFor).
  const std::string& Plot() const { return plot; }
  /// The text of one cell: served and income as they are, rent and wages as money paid out ("-100"),
  /// net with its sign ("+20", "-40", "0"); five digits and more shorten to K and M.
  static std::string CellText(Column column, const ShopDayFigures& day);
  /// Reads nothing (the rows are found by name).
  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

 protected:
  /// Redraws when the shown shop's figures changed.
  void Update() override;

 private:
  const ShopStatement* Current() const;
  void Draw(const ShopStatement* statement);
  std::string plot;
  std::optional<ShopStatement> shown;
  bool drawn = false;
};
