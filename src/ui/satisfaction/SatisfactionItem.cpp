/*
 * Binds one comment record to the widgets of a row. SetItem keeps a copy of the record and its
 * index, then SetItemState redraws everything from that copy, so a row can be given a new comment
 * at any time. Each widget is checked before use, and a missing one just goes undrawn.
 */
#include "ui/satisfaction/SatisfactionItem.h"

#include <nlohmann/json.hpp>

#include "platform/core/ReadContext.h"

void SatisfactionItem::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  if (auto* i = ctx.ComponentAt<engine::Image>(fields.value("customerImg", std::string())))
    customerImg = i->Self<engine::Image>();
  else
    ctx.Fail("customerImg", "must name a node with an Image");
  if (auto* t = ctx.ComponentAt<engine::Text>(fields.value("saySomething", std::string())))
    saySomething = t->Self<engine::Text>();
  else
    ctx.Fail("saySomething", "must name a node with a Text");
  ctx.GetNode(fields, "goodState", goodState);
  ctx.GetNode(fields, "badState", badState);
}

void SatisfactionItem::SetItem(const SatisfactionData& _data, int _itemIndex) {
  data = _data;
  itemIndex = _itemIndex;
  SetItemState();
}

void SatisfactionItem::SetItemState() {
  // Both markers go off first, because a reused row may still show the one from its last comment.
  // A kind that is neither good nor bad leaves both off.
  if (auto* g = goodState.Get()) g->SetActive(false);
  if (auto* b = badState.Get()) b->SetActive(false);
  // A name without a portrait draws an empty frame: the picture is simply not found.
  if (auto* img = customerImg.Get()) img->sprite = data.CustomerName.empty() ? "" : kPortraitFolder + data.CustomerName;
  if (auto* t = saySomething.Get()) t->text = data.NpcSaySomething;
  if (data.curCommentEnum == SatisfactionEnum::BadComment) {
    if (auto* b = badState.Get()) b->SetActive(true);
  } else if (data.curCommentEnum == SatisfactionEnum::GoodComment) {
    if (auto* g = goodState.Get()) g->SetActive(true);
  }
}
