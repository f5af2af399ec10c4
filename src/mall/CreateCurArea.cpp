/*
 * Takes a plot from purchase to built shop and back to empty, with the preference store as its
 * memory. Init replays a stored purchase through LoadArea or subscribes to selectShops; both ways
 * reach CreateFitmentAnimation, which either goes straight to SelectCurArea or shows the scaffold
 * and later raises the countdown. The countdown's callback, DownFitmentAnimation, records
 * completion and starts SelectCurArea, which spawns the shop and ends the subscription.
 * RecoveryShop undoes all this. _IsPlayAnim is false from the start of a construction until
 * SelectCurArea gets past its wait; with curShopName it decides the plot's state and which panel a
 * tap opens.
 */
#include "mall/CreateCurArea.h"

#include <cmath>

#include "ads/TGAEvent.h"
#include "content/MarketMgr.h"
#include "game/EnumField.h"
#include "game/EnumText.h"
#include "game/MesCallBack.h"
#include "mall/CameraMoveOut.h"
#include "mall/CreateHomeScene.h"
#include "mall/NavRescan.h"
#include "mall/SetShopsOrder.h"
#include "mall/ShopStatement.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/core/ReadContext.h"
#include "platform/core/Template.h"
#include "platform/input/PinchZoom.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/PrefStore.h"

namespace {

engine::PrefStore& Prefs() {
  return engine::PrefStore::Shared();
}

// The scaffold child of a plot: "Fitment" on floors 1-3, "BigFitment" above.
const char* ScaffoldName(FloorInfoType f) {
  // The comparison relies on the enum's numeric order, so a new floor value must keep its place in
  // that order.
  return static_cast<int>(f) <= static_cast<int>(FloorInfoType::Floor3) ? "Fitment" : "BigFitment";
}

}  // namespace

int CreateCurArea::ConstructionSeconds(int areaID) {
  if (areaID <= 0) return 10;
  if (areaID == 1) return 75;
  // The factor is the id minus one: plot 2 takes 360 s, plot 3 takes 720 s.
  return 360 * (areaID - 1);
}

std::string CreateCurArea::PlotKey() const {
  return PlayerPrefsKeys::PlotKey(ToString(floorInfo), ToString(floorPos));
}

void CreateCurArea::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  ReadEnumField(fields, ctx, "floorInfo", floorInfo, "floor");
  ReadEnumField(fields, ctx, "floorPos", floorPos, "side");
}

void CreateCurArea::Describe(nlohmann::json& out) const {
  out["curAreaID"] = curAreaID;
  out["state"] = StateName();
  out["curShopName"] = ToString(curShopName);
}

void CreateCurArea::Init(int areaID, bool unlock) {
  curAreaID = areaID;
  isUnlock = unlock;
  // The plot's own sorting order must be known before LoadArea, because SelectCurArea passes it on
  // to the shop.
  if (auto* sr = GetNode()->GetComponent<engine::SpriteRenderer>()) orderLayer = sr->sortingOrder;
  curShopName = ShopsTypeEnum::None;
  ApplyUnlockLook();
  int stored = Prefs().GetInt(PlotKey(), 0);
  if (stored != 0)
    LoadArea(floorInfo, floorPos, static_cast<ShopsTypeEnum>(stored));
  else
    Subscribe();
}

void CreateCurArea::ApplyUnlockLook() {
  // Only the open tint is set; a locked plot keeps the colour its sprite already has.
  if (isUnlock)
    if (auto* sr = GetNode()->GetComponent<engine::SpriteRenderer>()) sr->color = {1, 1, 1, 1};
  if (engine::Node* lock = GetNode()->Find("Lock")) lock->SetActive(!isUnlock);
}

void CreateCurArea::Subscribe() {
  // A token of -1 means not subscribed. The check keeps a second call from adding the handler
  // twice, and without a hub the token stays -1, so a later call can try again.
  if (selectToken >= 0) return;
  if (MesCallBack* hub = MesCallBack::Instance())
    selectToken = hub->selectShops.AddFor(
        Self<engine::Component>(), [this](FloorInfoType f, FloorPosType p, ShopsTypeEnum k) { LoadArea(f, p, k); });
}

void CreateCurArea::Unsubscribe() {
  if (selectToken < 0) return;
  if (MesCallBack* hub = MesCallBack::Instance()) hub->selectShops.Remove(selectToken);
  selectToken = -1;
}

void CreateCurArea::LoadArea(FloorInfoType f, FloorPosType p, ShopsTypeEnum kind) {
  if (floorInfo == FloorInfoType::None || floorPos == FloorPosType::None) return;
  // The purchase event reaches every subscribed plot, so each one drops the places that are not
  // its own.
  if (f != floorInfo || p != floorPos) return;
  CreateFitmentAnimation(f, p, kind);
}

void CreateCurArea::CreateFitmentAnimation(FloorInfoType f, FloorPosType p, ShopsTypeEnum kind) {
  // The flag is stored per shop kind, not per plot, and DownFitmentAnimation sets it to 1. A
  // finished kind therefore skips scaffold and countdown after a restart.
  if (Prefs().GetInt(PlayerPrefsKeys::IsPlayAnimKey(ToString(kind)), 0) == 1) {
    StartRoutine(SelectCurArea(floorInfo, floorPos, kind));
    return;
  }
  // From here the plot counts as building: BuildingPlot finds it and a tap opens no panel.
  _IsPlayAnim = false;
  if (engine::Node* shown = curShopGo.Get()) shown->SetActive(false);
  // The scaffold stands ready (hidden) in every plot of the building template.
  engine::Node* scaffold = GetNode()->Find(ScaffoldName(f));
  if (scaffold) {
    scaffold->SetActive(true);
    Fitment = scaffold->Self();
  } else {
    engine::Log::Error("CreateCurArea: plot " + GetNode()->name + " has no " + ScaffoldName(f) + " child");
  }
  (void)p;
  curShopName = kind;
  allTimes = ConstructionSeconds(curAreaID);
  // An existing key means a construction was interrupted, so its remaining seconds are kept. On
  // plot 1 with 40 stored, surplusTimes is 40 while allTimes is still 75. The key names no plot,
  // so it holds the time of one construction only.
  if (!Prefs().HasKey(PlayerPrefsKeys::SetBulidingTimes)) {
    surplusTimes = allTimes;
    Prefs().SetInt(PlayerPrefsKeys::SetBulidingTimes, surplusTimes);
  } else {
    surplusTimes = Prefs().GetInt(PlayerPrefsKeys::SetBulidingTimes, 0);
  }
  Invoke([this] { InvokeTime(); }, 2.0);
}

void CreateCurArea::InvokeTime() {
  // Read here just for the event; RaiseCountdown reads the key again because it may run many
  // frames later.
  int remaining = Prefs().GetInt(PlayerPrefsKeys::SetBulidingTimes, 0);
  MesCallBack* hub = MesCallBack::Instance();
  // A construction resumed at start-up may come before the countdown listens:
  // then it is handed over once, on the first frame somebody listens.
  if (hub && hub->sliderInfo.Count() > 0)
    RaiseCountdown();
  else
    countdownPending = true;
  TGAEvent::TrackEvent("ShowFitments", EventProps{{"curAreaID", curAreaID}, {"times", remaining}});
}

// Needs a live MesCallBack, which both callers check first along with the listener count.
void CreateCurArea::RaiseCountdown() {
  // Cleared first, so the next Update does not raise the same countdown again.
  countdownPending = false;
  int remaining = Prefs().GetInt(PlayerPrefsKeys::SetBulidingTimes, 0);
  surplusTimes = remaining;
  if (CreateHomeScene* home = CreateHomeScene::Instance()) {
    home->SetSurplusTimes(remaining);
    home->SetBuildTimes(allTimes);
  }
  // The callback holds a handle instead of this, so a countdown that outlives the plot ends
  // without touching it.
  engine::Handle<CreateCurArea> self = Self<CreateCurArea>();
  MesCallBack::Instance()->SliderInfo(remaining, allTimes, true, [self] {
    if (CreateCurArea* plot = self.Get()) plot->DownFitmentAnimation();
  });
}

void CreateCurArea::HandOverCountdown() {
  // Called every frame by Update and also by the building's HudListening; the pending flag makes
  // sure only the first of them to find a listener raises the countdown.
  if (!countdownPending || _IsPlayAnim) return;
  if (MesCallBack* hub = MesCallBack::Instance(); hub && hub->sliderInfo.Count() > 0) RaiseCountdown();
}

void CreateCurArea::Update() {
  HandOverCountdown();
  // A press keeps isDown true only until the next Update, even if no release arrives.
  if (pressed) {
    pressed = false;
    isDown = false;
  }
}

void CreateCurArea::DownFitmentAnimation() {
  countdownPending = false;
  if (engine::Node* scaffold = Fitment.Get()) scaffold->SetActive(false);
  Fitment = {};
  std::string shopKey = ToString(curShopName);
  // Completion is stored before the shop is spawned, so a restart during SelectCurArea's wait
  // restores the shop instead of building it again.
  Prefs().SetInt(PlayerPrefsKeys::IsPlayAnimKey(shopKey), 1);
  Prefs().SetString(PlayerPrefsKeys::BuildShopsKey(shopKey), shopKey);
  StartRoutine(SelectCurArea(floorInfo, floorPos, curShopName));
  // Without this the next construction would find the key and resume from the old remainder
  // instead of its full time.
  Prefs().DeleteKey(PlayerPrefsKeys::SetBulidingTimes);
}

engine::Task<> CreateCurArea::SelectCurArea(FloorInfoType f, FloorPosType p, ShopsTypeEnum kind) {
  auto ready = engine::Until([] {
    MarketMgr* market = MarketMgr::Instance();
    return market && market->homeLoadFinished;
  });
  // The steps below may run frames after the call, so until then the plot keeps its previous look
  // and _IsPlayAnim.
  co_await ready;
  if (auto* sr = GetNode()->GetComponent<engine::SpriteRenderer>()) sr->SetEnabled(false);
  curShopName = kind;
  _IsPlayAnim = true;
  if (kind != ShopsTypeEnum::None) {
    std::string error;
    std::string path = "Prefabs/MainMarket/" + ToString(kind) + "_kuangjia";
    auto tmpl = engine::Template::Load(path, &error);
    engine::Node* shop = tmpl ? tmpl->Instantiate(GetNode(), &error) : nullptr;
    if (!shop) {
      engine::Log::Error("CreateCurArea: " + error);
    } else {
      curShopGo = shop->Self();
      SetShopsOrder* order = shop->GetComponent<SetShopsOrder>();
      // A template may come without the component; it is added so that every spawned shop can be
      // initialised and later recovered.
      if (!order) order = shop->AddComponent<SetShopsOrder>();
      _setShopsOrder = order->Self<SetShopsOrder>();
      order->Init(floorInfo, floorPos, kind, orderLayer);
    }
    TGAEvent::TrackEvent("SelectShopInfo", EventProps{{"floorInfo", f}, {"floorPos", p}, {"curShopName", kind}});
  }
  // A view wider than the controller allows rests at the requested zoom from now on.
  engine::Camera* cam = engine::Camera::Main();
  CameraMoveOut* view = CameraMoveOut::Instance();
  if (cam && view && cam->orthographicSize > view->MaximumZoom)
    if (auto* pinch = cam->GetNode()->GetComponent<engine::PinchZoom>()) {
      pinch->idealZoomAmount = view->CurNumZoom;
      pinch->minimumZoomAmount = view->CurNumZoom;
    }
  // A plot that has finished loading ignores further purchases until RecoveryShop subscribes it
  // again.
  Unsubscribe();
}

void CreateCurArea::RecoveryShop() {
  Subscribe();
  // The kind is copied before curShopName is reset, since the keys below and the closing event
  // still need it.
  ShopsTypeEnum removed = curShopName;
  std::string shopKey = ToString(removed);
  std::string plotKey = PlotKey();
  // With the flag gone, buying this kind again goes through a full construction.
  Prefs().DeleteKey(PlayerPrefsKeys::IsPlayAnimKey(shopKey));
  Prefs().DeleteKey(PlayerPrefsKeys::BuildShopsKey(shopKey));
  curShopName = ShopsTypeEnum::None;
  Prefs().DeleteKey(plotKey);
  // The shop erases its own figures (levels, income, clerks, ledger) and its node.
  if (SetShopsOrder* order = _setShopsOrder.Get()) order->RecoveryShop();
  _setShopsOrder = {};
  // The shop's figures go with it, so a shop bought here next starts from nothing.
  Prefs().DeleteKey(PlayerPrefsKeys::PerHoursAddGoldsKey(plotKey));
  Prefs().DeleteKey(PlayerPrefsKeys::ClerkNpcNumKey(plotKey));
  Prefs().DeleteKey(PlayerPrefsKeys::ShopDefaultMoneyKey(shopKey));
  Prefs().DeleteKey(PlayerPrefsKeys::ConstPriceNumKey(plotKey));
  Prefs().DeleteKey(PlayerPrefsKeys::CurCompletionDegreeKey(plotKey));
  Prefs().DeleteKey(PlayerPrefsKeys::CompletionDegreeTotalKey(plotKey));
  ShopStatement::Erase(plotKey);
  // Copied before curShopGo is cleared, because the rescan has to watch this node until it is
  // gone.
  const engine::Handle<engine::Node> gone = curShopGo;
  if (engine::Node* shop = curShopGo.Get()) engine::Destroy(shop);
  curShopGo = {};
  // Walkers stop avoiding the shop's obstacles once its node has gone at the end of the frame.
  StartRoutine(RescanNavGridOnceGone(gone));
  // The empty plot shows at once, ready for the next purchase.
  if (auto* sr = GetNode()->GetComponent<engine::SpriteRenderer>()) sr->SetEnabled(true);
  TGAEvent::TrackEvent("RecoveryShop",
                       EventProps{{"floorInfo", floorInfo}, {"floorPos", floorPos}, {"curShopName", removed}});
}

// The controller's target offset comes first, then the camera's actual position, then the origin.
// Press and release both read it, so their difference measures how far the view was dragged.
engine::Vec3 CreateCurArea::CameraPoint() const {
  if (CameraMoveOut* view = CameraMoveOut::Instance()) return view->CameraOffset;
  if (engine::Camera* cam = engine::Camera::Main()) return cam->GetNode()->WorldPosition();
  return {};
}

void CreateCurArea::OnPointClick() {
  engine::Log::Info("OnPointClick ---- ");
  // Despite the name this runs on press, and stores the point OnPointUp measures from.
  offset = CameraPoint();
}

void CreateCurArea::OnPointDown() {
  engine::Log::Info("OnPointDown ---- ");
  isDown = true;
  pressed = true;
}

void CreateCurArea::OnPointUp() {
  engine::Log::Info("OnPointUp ---- ");
  engine::Vec3 now = CameraPoint();
  float dx = now.x - offset.x, dy = now.y - offset.y;
  // A camera shift of (1.5, 1) is about 1.8 units and still a tap; (2, 1) is about 2.24 and counts
  // as a drag.
  if (std::sqrt(dx * dx + dy * dy) > DragThreshold) return;
  isDown = false;
  if (!isUnlock) return;
  if (CameraMoveOut* view = CameraMoveOut::Instance()) view->CurNumZoom = view->MinmumZoom;
  Invoke([this] { InvokeChangePos(); }, 0.1);
  // The selection is published before the panel is pushed, so it already names this plot when the
  // panel opens.
  if (MarketMgr* market = MarketMgr::Instance()) {
    market->curShopName = curShopName;
    market->floorInfo = floorInfo;
    market->floorPos = floorPos;
    market->curCreateCurArea = Self<CreateCurArea>();
  }
  if (SetShopsOrder* order = _setShopsOrder.Get()) order->ResetPerHours();
  engine::Log::Info("OnClickFloorPos -- " + GetNode()->name);
  // Stays -1 while a shop is under construction, since curShopName is already set and _IsPlayAnim
  // is still false.
  int panel = -1;
  if (curShopName == ShopsTypeEnum::None)
    panel = StoreRecruitPanel;
  else if (_IsPlayAnim)
    panel = CurShopPanel;
  if (panel < 0) return;
  if (pushPanel)
    pushPanel(panel);
  else
    engine::Log::Error("CreateCurArea: no panel manager to open panel " + std::to_string(panel));
}

void CreateCurArea::InvokeChangePos() {
  CameraMoveOut* view = CameraMoveOut::Instance();
  if (!view) return;
  engine::Vec3 v = RelativeToBuilding();
  // The target lies 14 units below the pivot in building coordinates: a plot at (140, 50) gives
  // (140, 36, 0).
  view->CameraOffset = {v.x, v.y - 14, 0};
}

engine::Vec3 CreateCurArea::RelativeToBuilding() const {
  engine::Vec3 p = GetNode()->WorldPosition();
  // Without a building controller the world position is returned unchanged.
  if (CreateHomeScene* home = CreateHomeScene::Instance()) p = home->GetNode()->InverseTransformPoint(p);
  return p;
}

engine::Vec3 CreateCurArea::GetThisV3() const {
  // The plot's pivot is its centre: lowering the point would aim at the floor below (the lobby's awning
  // under plot 0).
  engine::Vec3 p = RelativeToBuilding();
  return {p.x, p.y, 0};
}

std::string CreateCurArea::StateName() const {
  if (!isUnlock) return "locked";
  // Tested before the kind, because curShopName is already set during construction.
  if (!_IsPlayAnim) return "building";
  if (curShopName != ShopsTypeEnum::None) return "built";
  return "empty";
}
