#include "app/GameComponents.h"

#include "ads/ADSManager.h"
#include "content/AudioAndText.h"
#include "content/ContentManagers.h"
#include "content/DownloadProgress.h"
#include "game/MesCallBack.h"
#include "mall/AddMoney.h"
#include "mall/BaseTools.h"
#include "mall/CameraMove.h"
#include "mall/CreateHomeScene.h"
#include "mall/PuzzleNetworkErrorPanel.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/DrawingUiComponents.h"
#include "platform/ui/InteractiveUiComponents.h"
#include "shell/ActionPanel.h"
#include "shell/Age_tips.h"
#include "shell/ConfigCn.h"
#include "shell/GameRoot.h"
#include "shell/LoadingPanel.h"
#include "shell/SplashPanel.h"
#include "ui/mainmenu/MainMenuPanel.h"
#include "ui/recruit/CurShopPanel.h"
#include "ui/recruit/StoreRecruitItem.h"
#include "ui/recruit/StoreRecruitMgr.h"
#include "ui/recruit/StoreRecruitPanel.h"

void RegisterAllComponents() {
  using engine::ComponentRegistry;
  engine::RegisterRenderComponents();
  engine::RegisterPhysicsComponents();
  engine::RegisterDrawingUiComponents();
  engine::RegisterInteractiveUiComponents();
  RegisterAudioAndTextComponents();
  RegisterContentManagers();

  ComponentRegistry::Register<GameRoot>("GameRoot");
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
  ComponentRegistry::Register<PuzzleNetworkErrorPanel>("PuzzleNetworkErrorPanel");
  ComponentRegistry::Register<Age_tips>("Age_tips");
  ComponentRegistry::Register<BaseTools>("BaseTools");
  ComponentRegistry::Register<CameraMove>("CameraMove");
  ComponentRegistry::Register<CreateHomeScene>("CreateHomeScene");
  ComponentRegistry::Register<ADSManager>("ADSManager");
  ComponentRegistry::Register<AddMoney>("AddMoney");
  ComponentRegistry::Register<DownloadProgress>("DownloadProgress");
}
