#pragma once
// One shop plot of the building. It remembers which shop kind stands on it,
// shows the scaffold while a new shop is built, spawns the shop's template when
// the construction ends, and turns a tap into the recruit panel (empty plot) or
// the shop panel (built shop). The plot's place (floorInfo, floorPos) is set in
// the building template; its area id is its index in the building's plot list.
#include <functional>
#include <string>

#include "game/FloorInfoType.h"
#include "game/FloorPosType.h"
#include "game/ShopsTypeEnum.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Node.h"
#include "platform/input/Input.h"
#include "platform/ui/EventHandlers.h"

class SetShopsOrder;

/// A shop plot: empty, under construction or carrying a built shop.
class CreateCurArea : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler {
 public:
  /// Panel type numbers of the panel manager this plot pushes.
  static constexpr int CurShopPanel = 4;
  static constexpr int StoreRecruitPanel = 5;
  /// How far (world units) the camera may move between press and release for a tap.
  static constexpr float DragThreshold = 2.0f;

  /// Pushes a panel by its type number; set by the panel layer (empty: nothing is pushed).
  static inline std::function<void(int panelType)> pushPanel;

  /// Construction seconds of a plot by area id: 10, 75, then 360 per id above 1.
  static int ConstructionSeconds(int areaID);
  /// The plot's key in the preference store (floor name "_" side name).
  std::string PlotKey() const;

  /// Sets the area id and unlock flag, then restores a bought shop or waits for a purchase.
  void Init(int areaID, bool isUnlock);
  /// Purchase handler: acts only when f and p are this plot's own place.
  void LoadArea(FloorInfoType f, FloorPosType p, ShopsTypeEnum kind);
  /// Shows a shop built before at once, or starts (or resumes) its construction.
  void CreateFitmentAnimation(FloorInfoType f, FloorPosType p, ShopsTypeEnum kind);
  /// Hands the running construction to the countdown (now, or once one listens).
  void InvokeTime();
  /// Construction end: takes the scaffold away and spawns the shop.
  void DownFitmentAnimation();
  /// Removes the shop from the plot; the plot is empty and buyable again.
  void RecoveryShop();
  /// Shows or hides the locked look (tint and padlock) to match isUnlock.
  void ApplyUnlockLook();

  /// Pointer handlers as a finger reaches the plot.
  void OnPointClick();
  void OnPointDown();
  void OnPointUp();
  void OnClickFloorPos() {}
  /// Centres the camera above the plot.
  void InvokeChangePos();
  /// The plot's centre (its pivot) relative to the building, z = 0: where the tutorial points.
  engine::Vec3 GetThisV3() const;

  /// "locked", "empty", "building" or "built".
  std::string StateName() const;
  /// Hands a countdown that waited for a listener to the one listening now (nothing otherwise).
  void HandOverCountdown();
  /// True while a countdown was asked for but nobody listened yet.
  bool CountdownPending() const { return countdownPending; }

  int curAreaID = 0;
  bool isUnlock = false;
  bool _IsPlayAnim = true;
  engine::Handle<engine::Node> curShopGo;
  /// The operating shop on this plot, or none.
  engine::Handle<SetShopsOrder> _setShopsOrder;
  FloorInfoType floorInfo = FloorInfoType::None;
  FloorPosType floorPos = FloorPosType::None;
  ShopsTypeEnum curShopName = ShopsTypeEnum::None;
  bool isDown = false;
  int orderLayer = 0;
  engine::Handle<engine::Node> Fitment;
  engine::Vec3 offset{};
  int allTimes = 0;
  int surplusTimes = 0;

  /// Reads floorInfo and floorPos by their names.
  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;
  void Describe(nlohmann::json& out) const override;

  void OnPointerDown(engine::PointerEventData&) override {
    OnPointClick();
    OnPointDown();
  }
  // A press the finger dragged past the tap distance, or one a second finger joined (a pinch), is
  // no tap on the plot, even where the camera did not move (held at its bounds, or zooming about
  // the point it looks at).
  void OnPointerUp(engine::PointerEventData& e) override {
    if (e.eligibleForClick && engine::Input::TouchCount() <= 1)
      OnPointUp();
    else
      isDown = false;
  }
  void OnPointerClick(engine::PointerEventData&) override {}

 protected:
  void Update() override;

 private:
  engine::Task<> SelectCurArea(FloorInfoType f, FloorPosType p, ShopsTypeEnum kind);
  void Subscribe();
  void Unsubscribe();
  void RaiseCountdown();
  engine::Vec3 CameraPoint() const;
  engine::Vec3 RelativeToBuilding() const;

  int selectToken = -1;
  bool countdownPending = false;
  bool pressed = false;
};
