#pragma once
// The comment panel's three recycling lists (all, good, bad). Each list serves
// the rows of its own filter; one is shown at a time, and a shown list without
// a row says so in its place.
#include "game/YaSingleMono.h"
#include "people/SatisfactionEnum.h"
#include "platform/core/Handle.h"
#include "platform/core/Node.h"
#include "platform/ui/RecyclingListView.h"

/// Drives the comment lists (single instance).
class SatisfactionListViewMgr : public YaSingleMono<SatisfactionListViewMgr> {
 public:
  engine::Handle<engine::RecyclingListView> loopListViewAll, loopListViewGood, loopListViewBad;
  /// The words shown over an empty list (may be missing).
  engine::Handle<engine::Node> emptyNote;
  /// The list whose rows are being served.
  SatisfactionEnum curState = SatisfactionEnum::All;

  /// Shows only the list of a filter, filled with count rows.
  void InitView(int count, SatisfactionEnum _state);
  /// Fills row (a node of the list) with the index-th comment of the list's filter; hides it when there is none.
  /// Returns the row, or nullptr for a negative index.
  engine::Node* OnGetItemByIndex(engine::RecyclingListView* list, engine::Node* row, int index);
  /// Shows only the list of a filter (its rows stay as they were).
  void ResetListView(SatisfactionEnum _state);
  /// The list of a filter, or nullptr.
  engine::RecyclingListView* ListOf(SatisfactionEnum _state) const;
  /// The filter a list serves.
  SatisfactionEnum FilterOf(const engine::RecyclingListView* list) const;

  /// Reads loopListViewAll, loopListViewGood and loopListViewBad (paths of nodes with a RecyclingListView) and
  /// the optional emptyNote.
  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

 private:
  void HideAll();
  void ShowEmptyNote();
};
