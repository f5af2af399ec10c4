/*
 * Switches between three recycling lists and fills their rows from SatisfactionSystem. InitView
 * gives a list its binder and row count; the list then calls back into OnGetItemByIndex, which
 * derives the filter from the list itself and fetches the matching comment. ResetListView only
 * changes which list is visible, so InitView must have run once for a list before it is shown that
 * way. curState names the visible list and decides whether the empty note appears.
 */
#include "ui/satisfaction/SatisfactionListViewMgr.h"

#include <nlohmann/json.hpp>

#include "people/SatisfactionSystem.h"
#include "platform/core/ReadContext.h"
#include "ui/satisfaction/SatisfactionItem.h"

void SatisfactionListViewMgr::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  // All three lists are required, and the loop pairs each field name with the handle it fills, so
  // a failure names the field at fault.
  for (auto [name, out] : {std::pair{"loopListViewAll", &loopListViewAll},
                           {"loopListViewGood", &loopListViewGood},
                           {"loopListViewBad", &loopListViewBad}}) {
    if (auto* l = ctx.ComponentAt<engine::RecyclingListView>(fields.value(name, std::string())))
      *out = l->Self<engine::RecyclingListView>();
    else
      ctx.Fail(name, "must name a node with a RecyclingListView");
  }
  ctx.GetNode(fields, "emptyNote", emptyNote);
}

// Reads curState and the list's count, so callers set both first. A missing list counts as empty.
void SatisfactionListViewMgr::ShowEmptyNote() {
  if (!emptyNote) return;
  engine::RecyclingListView* list = ListOf(curState);
  emptyNote->SetActive(!list || list->Count() == 0);
}

engine::RecyclingListView* SatisfactionListViewMgr::ListOf(SatisfactionEnum _state) const {
  switch (_state) {
    case SatisfactionEnum::All:
      return loopListViewAll.Get();
    case SatisfactionEnum::GoodComment:
      return loopListViewGood.Get();
    case SatisfactionEnum::BadComment:
      return loopListViewBad.Get();
  }
  return nullptr;
}

// The null test matters: a null list would otherwise equal an unset good handle and pass for the
// good list. Anything unrecognised is served as All.
SatisfactionEnum SatisfactionListViewMgr::FilterOf(const engine::RecyclingListView* list) const {
  if (list && list == loopListViewGood.Get()) return SatisfactionEnum::GoodComment;
  if (list && list == loopListViewBad.Get()) return SatisfactionEnum::BadComment;
  return SatisfactionEnum::All;
}

void SatisfactionListViewMgr::HideAll() {
  for (auto* l : {loopListViewAll.Get(), loopListViewGood.Get(), loopListViewBad.Get()})
    if (l) l->GetNode()->SetActive(false);
}

void SatisfactionListViewMgr::InitView(int count, SatisfactionEnum _state) {
  HideAll();
  curState = _state;
  engine::RecyclingListView* list = ListOf(_state);
  if (!list) return;
  list->GetNode()->SetActive(true);
  auto self = Self<SatisfactionListViewMgr>();
  auto handle = list->Self<engine::RecyclingListView>();
  // The binder passes its own list along instead of relying on curState, so each list keeps its
  // filter while another one is shown. It holds handles because it is called later.
  list->SetBinder([self, handle](engine::Node* row, int index) {
    if (self) self->OnGetItemByIndex(handle.Get(), row, index);
  });
  // Set after the binder, so rows requested from here on can be filled, and before the empty note,
  // which reads the count.
  list->SetCount(count);
  ShowEmptyNote();
}

engine::Node* SatisfactionListViewMgr::OnGetItemByIndex(engine::RecyclingListView* list, engine::Node* row, int index) {
  if (index < 0 || !row) return nullptr;
  auto* item = row->GetComponent<SatisfactionItem>();
  SatisfactionSystem* ledger = SatisfactionSystem::Instance();
  std::optional<SatisfactionData> d = ledger ? ledger->GetItemDataByIndex(index, FilterOf(list)) : std::nullopt;
  // The ledger may hold fewer comments than the count given to InitView: with a count of 10 and 8
  // comments, rows 8 and 9 are hidden.
  if (!item || !d) {
    row->SetActive(false);
    return row;
  }
  // A recycled row may have been hidden for an earlier index, so it is switched on again.
  row->SetActive(true);
  item->SetItem(*d, index);
  return row;
}

void SatisfactionListViewMgr::ResetListView(SatisfactionEnum _state) {
  HideAll();
  curState = _state;
  if (auto* l = ListOf(_state)) l->GetNode()->SetActive(true);
  ShowEmptyNote();
}
