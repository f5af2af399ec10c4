/*
 * Runs a hold from press to release: both pointer events pass through ButtonShiny, whose callback
 * does the work, and isUp tells the grow routine when to stop. The drain and the repeating refill
 * act on the same fill through SetFill, which clamps it and mirrors it to the bar. At 60 frames a
 * second a hold drains 0.03 a second while the refill gives back about 0.003.
 */
#include "mall/ClickSpeedUp.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "game/MesCallBack.h"
#include "mall/GameTimeLineMgr.h"
#include "people/BaseStaticAnim.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/core/ReadContext.h"
#include "platform/store/PrefStore.h"

void ClickSpeedUp::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  std::string barPath = "img";
  std::string particlePath = "SpeedUpParticle";
  ctx.Get(fields, "img", barPath);
  ctx.Get(fields, "SpeedUpParticle", particlePath);
  auto* bar = ctx.ComponentAt<engine::Image>(barPath);
  if (bar)
    img = bar->Self<engine::Image>();
  else
    ctx.Fail("", "no Image at '" + barPath + "' for the energy bar");
  if (auto* particle = ctx.NodeAt(particlePath)) SpeedUpParticle = particle->Self();
}

void ClickSpeedUp::Describe(nlohmann::json& out) const {
  out["isUp"] = isUp;
  out["fillAmount"] = Fill();
}

void ClickSpeedUp::Start() {
  current = Self<ClickSpeedUp>();
  float stored = engine::PrefStore::Shared().GetFloat(PlayerPrefsKeys::ClickSpeedUp_fillAmount,
                                                      PlayerPrefsKeys::ClickSpeedUp_fillAmountDefault);
  // A damaged value (not a number) counts as a full bar; anything else is clamped to 0..1.
  SetFill(std::isnan(stored) ? PlayerPrefsKeys::ClickSpeedUp_fillAmountDefault : stored);
  InvokeRepeating([this] { FillAmountAdd(); }, 0, kRefillEvery);
  ShowParticle(false);
}

void ClickSpeedUp::OnPointerDown(engine::PointerEventData& /*e*/) {
  BaseStaticAnim::ButtonShiny(GetNode(), [this] { OnClickDown(); });
}

void ClickSpeedUp::OnPointerUp(engine::PointerEventData& /*e*/) {
  BaseStaticAnim::ButtonShiny(GetNode(), [this] { OnClickUp(); });
}

void ClickSpeedUp::OnClickDown() {
  isUp = false;
  if (auto* clock = GameTimeLineMgr::Instance()) clock->setSpeedTime(kFastSpeed);
  if (auto* hub = MesCallBack::Instance()) hub->NpcSpeed(false);
  ShowParticle(true);
  // A second finger pressing before the first let go does not drain twice as fast.
  StopAllRoutines();
  StartRoutine(grow());
}

engine::Task<> ClickSpeedUp::grow() {
  while (!isUp) {
    // The exact comparison works because SetFill clamps: 0.0003 less 0.0005 is stored as 0, and
    // the next frame ends the drain.
    if (fill == 0) {
      FillAmountZero();
      co_return;
    }
    SetFill(fill - kDrain);
    co_await engine::NextFrame();
  }
}

void ClickSpeedUp::FillAmountZero() {
  // The finger is still down, so isUp stays false and the later release or OnDisable still runs
  // OnClickUp, which returns the walkers to normal. The drain does not resume until the next
  // press, even if a refill comes first.
  isUp = false;
  if (auto* clock = GameTimeLineMgr::Instance()) clock->setSpeedTime(GameTimeLineMgr::kNormalSpeed);
  ShowParticle(false);
}

void ClickSpeedUp::OnClickUp() {
  isUp = true;
  if (auto* hub = MesCallBack::Instance()) hub->NpcSpeed(true);
  if (auto* clock = GameTimeLineMgr::Instance()) clock->setSpeedTime(GameTimeLineMgr::kNormalSpeed);
  StoreFill();
  ShowParticle(false);
}

void ClickSpeedUp::OnDisable() {
  if (!isUp) OnClickUp();
}

void ClickSpeedUp::FillAmountAdd() {
  // A full bar returns before StoreFill, so an idle button does not write to the store every 1.2
  // s.
  if (fill >= 1) return;
  SetFill(fill + kRefill);
  StoreFill();
}

float ClickSpeedUp::Fill() const {
  return fill;
}

void ClickSpeedUp::SetFill(float value) {
  // std::clamp lets a NaN through, since both of its comparisons are false, so Start has to
  // replace one before it gets here.
  fill = std::clamp(value, 0.0f, 1.0f);
  if (auto* bar = img.Get()) bar->fillAmount = fill;
}

void ClickSpeedUp::ShowParticle(bool on) {
  if (auto* p = SpeedUpParticle.Get()) p->SetActive(on);
}

void ClickSpeedUp::StoreFill() const {
  engine::PrefStore::Shared().SetFloat(PlayerPrefsKeys::ClickSpeedUp_fillAmount, fill);
}
