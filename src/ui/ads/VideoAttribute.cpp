/*
 * Checks that a viewing slot names both of its look nodes and then switches them by status, so at
 * most one look is active at a time.
 */
#include "ui/ads/VideoAttribute.h"

#include "platform/core/ReadContext.h"

void VideoAttribute::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  ctx.GetNode(fields, "PlayVideoNotAwardGo", PlayVideoNotAwardGo);
  ctx.GetNode(fields, "ReceiveAwardGo", ReceiveAwardGo);
  // Checked after both reads, so a slot that lacks either node fails at load.
  if (!PlayVideoNotAwardGo || !ReceiveAwardGo) ctx.Fail("VideoAttribute", "must name both slot looks");
}

void VideoAttribute::Init(VideoPlayingStatus _state) {
  state = _state;
  if (auto* n = PlayVideoNotAwardGo.Get()) n->SetActive(_state == VideoPlayingStatus::PlayVideoNotAward);
  if (auto* n = ReceiveAwardGo.Get()) n->SetActive(_state == VideoPlayingStatus::ReceiveAward);
}
