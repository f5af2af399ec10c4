#pragma once
// The HUD's hold-to-fast-forward button. While it is held the clock runs at 20
// game minutes per second and walkers move fast; holding drains the energy bar
// by 0.0005 a frame, and the bar refills by 0.0035 every 1.2 s whether or not
// the button is held. The fill is stored on every refill and on release, so it
// survives a restart; nothing refills while the game is closed.
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Node.h"
#include "platform/core/Routine.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"

/// Component of the fast-forward button (template "Prefabs/UI/ClickSpeedUp").
class ClickSpeedUp : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  /// The pace while held, in game minutes per second.
  static constexpr int kFastSpeed = 20;
  /// Energy added by each refill.
  static constexpr float kRefill = 0.0035f;
  /// Seconds between refills.
  static constexpr double kRefillEvery = 1.2;
  /// Energy drained per frame while held.
  static constexpr float kDrain = 0.0005f;

  /// True once the button has been released; false while held.
  bool isUp = true;
  /// The energy bar (fill amount 0 to 1); the child "img" unless the template names another.
  engine::Handle<engine::Image> img;
  /// Particle effect shown while fast-forwarding; the child "SpeedUpParticle" unless named otherwise.
  engine::Handle<engine::Node> SpeedUpParticle;

  /// Press: the clock runs fast, walkers speed up, the particle shows and the drain starts.
  void OnClickDown();
  /// Release: normal pace and walking, the fill is stored, the particle hides.
  void OnClickUp();
  /// The repeating refill: 0.0035 more while below 1 (never above 1), stored.
  void FillAmountAdd();
  /// The bar ran empty while held: normal pace, particle hidden (walkers stay fast until the release).
  void FillAmountZero();
  /// The bar's fill, 0 to 1 (kept by the component, so it counts even without a bar).
  float Fill() const;
  /// The most recently started button, or nullptr (the dump reads it).
  static ClickSpeedUp* Current() { return current.Get(); }

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  /// Reads img and SpeedUpParticle as paths inside the template.
  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;
  /// Writes isUp and the fill.
  void Describe(nlohmann::json& out) const override;

 protected:
  /// Sets the bar from the store, starts the refill at once and every 1.2 s, hides the particle.
  void Start() override;
  /// A button switched off while held lets go, so the clock does not stay fast.
  void OnDisable() override;

 private:
  // The drain, once per frame while held.
  engine::Task<> grow();
  void SetFill(float value);
  void ShowParticle(bool on);
  void StoreFill() const;
  float fill = 1;  // kept here too, so a missing bar still counts
  static inline engine::Handle<ClickSpeedUp> current;
};
