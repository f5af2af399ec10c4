/*
 * Ties the names used in scene and template data to C++ component types, and connects layers that
 * must not include each other directly. RegisterAllComponents does both in one pass: it wires the
 * start-flow hooks, calls the group registrations of the engine and the game, then registers the
 * remaining types one by one. The callbacks it installs look up their target when called, so they
 * can be set before a scene exists. It has to run before a template or scene that names these
 * types is built.
 */
#include "app/GameComponents.h"

#include "app/TalkComponents.h"

#include "ads/ADSManager.h"
#include "ads/LumaSDK/AdsManager.h"
#include "ads/SponsorBreak.h"
#include "app/NpcWorldWiring.h"
#include "content/AudioAndText.h"
#include "content/ContentManagers.h"
#include "content/DownloadProgress.h"
#include "game/MesCallBack.h"
#include "game/StartFlowHooks.h"
#include "mall/ActionPanel.h"
#include "mall/BaseTools.h"
#include "mall/BuildingStateWindow.h"
#include "mall/CameraMove.h"
#include "mall/CameraMoveOut.h"
#include "mall/CameraView.h"
#include "mall/ClickSpeedUp.h"
#include "mall/CreateCurArea.h"
#include "mall/CreateHomeScene.h"
#include "mall/CreatePublicArea.h"
#include "mall/CreateTextType.h"
#include "mall/EditorCUrArea.h"
#include "mall/FurnitureItem.h"
#include "mall/FurnitureViewMgr.h"
#include "mall/GameTimeLineMgr.h"
#include "mall/NightLights.h"
#include "mall/SceneBounds.h"
#include "mall/SetShopsOrder.h"
#include "mall/ShopRecoverySheet.h"
#include "mall/SkinItemDataInfo.h"
#include "mall/SkinItemDayNight.h"
#include "mall/SplashPanel.h"
#include "people/AnimControllers.h"
#include "people/CrowdComponents.h"
#include "people/EnemyAI.h"
#include "people/StreetComponents.h"
#include "platform/anim/AnimComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/input/InputComponents.h"
#include "platform/nav/NavComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/DrawingUiComponents.h"
#include "platform/ui/InteractiveUiComponents.h"
#include "shell/AddMoney.h"
#include "shell/Age_tips.h"
#include "shell/ConfigCn.h"
#include "shell/GameRoot.h"
#include "shell/LoadingPanel.h"
#include "shell/PuzzleNetworkErrorPanel.h"
#include "shell/UIManager.h"
#include "ui/ads/ADSStateManager.h"
#include "ui/ads/AdsAwardPanel.h"
#include "ui/ads/BuildBtn.h"
#include "ui/ads/FupoBtn.h"
#include "ui/ads/LvxingBtn.h"
#include "ui/ads/VideoAttribute.h"
#include "ui/mainmenu/MainMenuPanel.h"
#include "ui/recruit/CurShopPanel.h"
#include "ui/recruit/ShopStatementTable.h"
#include "ui/recruit/StoreRecruitItem.h"
#include "ui/recruit/StoreRecruitMgr.h"
#include "ui/recruit/StoreRecruitPanel.h"

namespace {

// The scene root's start-up calls into the building (the root sits below it).
void WireStartFlowHooks() {
  // Returns the fitted size so the caller can use it too, and nullopt while there is no BaseTools,
  // which is different from a size of 0. The size is returned even when there is no main camera to
  // apply it to.
  StartFlowHooks::fitMainCamera = []() -> std::optional<float> {
    BaseTools* tools = BaseTools::Instance();
    if (!tools) return std::nullopt;
    float size = tools->AdaptationCamreaSize();
    if (engine::Camera* cam = tools->MainSceneCamera()) cam->orthographicSize = size;
    return size;
  };
  // An empty string means that there is no home scene yet, or that its errorPanel is itself empty.
  StartFlowHooks::tipTemplate = []() -> std::string {
    CreateHomeScene* home = CreateHomeScene::Instance();
    return home ? home->errorPanel : std::string();
  };
}

}  // namespace

void RegisterAllComponents() {
  // Wired ahead of the registrations, and so before the scene whose start-up calls these hooks.
  // Running this again assigns the same two callbacks over the old ones, so nothing piles up.
  WireStartFlowHooks();
  using engine::ComponentRegistry;
  engine::RegisterRenderComponents();
  engine::RegisterPhysicsComponents();
  engine::RegisterAnimComponents();
  engine::RegisterNavComponents();
  RegisterCrowdComponents();
  // Sits among the registrations but goes by its own function, like the hooks above: it is wiring,
  // not a type registered here under a name.
  WireNpcWorld();
  engine::RegisterInputComponents();
  engine::RegisterDrawingUiComponents();
  engine::RegisterInteractiveUiComponents();
  RegisterAudioAndTextComponents();
  RegisterContentManagers();
  RegisterAnimControllers();

  // From here on each type is registered singly. The string is the key by which data refers to the
  // type, and it is independent of the C++ name: when a class is renamed, its string has to stay
  // as it is unless the scene and templates that use it change as well. A new component needs a
  // line here, or a place in one of the group functions, before data can name it.
  ComponentRegistry::Register<GameRoot>("GameRoot");
  ComponentRegistry::Register<EnemyAI>("EnemyAI");
  ComponentRegistry::Register<ConfigCn>("ConfigCn");
  ComponentRegistry::Register<MesCallBack>("MesCallBack");
  ComponentRegistry::Register<SplashPanel>("SplashPanel");
  ComponentRegistry::Register<ActionPanel>("ActionPanel");
  ComponentRegistry::Register<LoadingPanel>("LoadingPanel");
  ComponentRegistry::Register<MainMenuPanel>("MainMenuPanel");
  ComponentRegistry::Register<StoreRecruitPanel>("StoreRecruitPanel");
  ComponentRegistry::Register<StoreRecruitMgr>("StoreRecruitMgr");
  ComponentRegistry::Register<StoreRecruitItem>("StoreRecruitItem");
  ComponentRegistry::Register<CurShopPanel>("CurShopPanel");
  ComponentRegistry::Register<ShopStatementTable>("ShopStatementTable");
  ComponentRegistry::Register<PuzzleNetworkErrorPanel>("PuzzleNetworkErrorPanel");
  ComponentRegistry::Register<SetShopsOrder>("SetShopsOrder");
  ComponentRegistry::Register<FurnitureViewMgr>("FurnitureViewMgr");
  ComponentRegistry::Register<ShopRecoverySheet>("ShopRecoverySheet");
  ComponentRegistry::Register<FurnitureItem>("FurnitureItem");
  ComponentRegistry::Register<SkinItemDataInfo>("SkinItemDataInfo");
  SkinItemDataInfo::Install();
  ComponentRegistry::Register<Age_tips>("Age_tips");
  ComponentRegistry::Register<BaseTools>("BaseTools");
  ComponentRegistry::Register<CameraMove>("CameraMove");
  ComponentRegistry::Register<CameraMoveOut>("CameraMoveOut");
  ComponentRegistry::Register<CameraView>("CameraView");
  ComponentRegistry::Register<CreateTextType>("CreateTextType");
  ComponentRegistry::Register<SceneBounds>("SceneBounds");
  ComponentRegistry::Register<CreateHomeScene>("CreateHomeScene");
  ComponentRegistry::Register<CreateCurArea>("CreateCurArea");
  ComponentRegistry::Register<EditorCUrArea>("EditorCUrArea");
  ComponentRegistry::Register<CreatePublicArea>("CreatePublicArea");
  // Plots sit below the panel layer, so the panel manager is handed to them here.
  CreateCurArea::pushPanel = [](int panelType) {
    // The plot passes a plain int so that it need not know UIPanelType. The cast checks nothing,
    // so the number must be a valid enum value. The manager is fetched at the moment of the call,
    // not when the callback is installed.
    UIManager::Instance().PushPanel(static_cast<UIPanelType>(panelType));
  };
  ComponentRegistry::Register<ADSManager>("ADSManager");
  // Registered without its namespace. This key and the "ADSManager" one above differ only in
  // letter case and stand for two separate classes, so the spelling in data has to match exactly.
  ComponentRegistry::Register<LumaSDK::AdsManager>("AdsManager");
  ComponentRegistry::Register<ADSStateManager>("ADSStateManager");
  ComponentRegistry::Register<SponsorBreak>("SponsorBreak");
  ComponentRegistry::Register<BuildBtn>("BuildBtn");
  ComponentRegistry::Register<FupoBtn>("FupoBtn");
  ComponentRegistry::Register<LvxingBtn>("LvxingBtn");
  ComponentRegistry::Register<VideoAttribute>("VideoAttribute");
  ComponentRegistry::Register<AdsAwardPanel>("AdsAwardPanel");
  ComponentRegistry::Register<AddMoney>("AddMoney");
  ComponentRegistry::Register<DownloadProgress>("DownloadProgress");
  ComponentRegistry::Register<GameTimeLineMgr>("GameTimeLineMgr");
  ComponentRegistry::Register<SkinItemDayNight>("SkinItemDayNight");
  ComponentRegistry::Register<NightLights>("NightLights");
  ComponentRegistry::Register<ClickSpeedUp>("ClickSpeedUp");
  ComponentRegistry::Register<BuildingStateWindow>("BuildingStateWindow");
  // The last two groups register through their own functions, so a street or talk component
  // belongs there and not in the list above.
  RegisterStreetComponents();
  RegisterTalkComponents();
}
