#include "mall/BuildingStateWindow.h"

#include <nlohmann/json.hpp>

#include "game/ConstructionSite.h"
#include "people/SAUtil.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/core/ReadContext.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/store/PrefStore.h"

namespace {
// The reference canvas width the HUD is laid out on.
constexpr float kReferenceWidth = 1440;
// How far above its point the window stands, and the screen margins it keeps, in pixels.
constexpr float kRaise = 100;
constexpr float kMarginY = 100;
constexpr float kMarginX = 200;
}  // namespace

void BuildingStateWindow::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  // Each reference is a path inside the window's template; an absent key leaves the field empty.
  auto at = [&](const char* key) -> engine::Node* {
    std::string path;
    ctx.Get(fields, key, path);
    return path.empty() ? nullptr : ctx.NodeAt(path);
  };
  if (engine::Node* body = at("ContentBg")) {
    if (auto* bg = body->GetComponent<engine::Image>()) ContentBg = bg->Self<engine::Image>();
    if (auto* rect = body->GetComponent<engine::RectTransform>()) contentRect = rect->Self<engine::RectTransform>();
  }
  if (engine::Node* label = at("timesText"))
    if (auto* t = label->GetComponent<engine::Text>()) timesText = t->Self<engine::Text>();
  if (engine::Node* skip = at("skipButton"))
    if (auto* b = skip->GetComponent<engine::Button>()) skipButton = b->Self<engine::Button>();
}

void BuildingStateWindow::Awake() {
  // The engine draws every canvas over the scene camera's picture, so there is no camera to attach to here.
  widthParam = static_cast<float>(engine::Screen::Width()) / kReferenceWidth;
}

void BuildingStateWindow::setUp(int _times, engine::Node* point, std::function<void()> _complete) {
  complete = std::move(_complete);
  if (!contentRect) {
    if (auto* bg = ContentBg.Get())
      if (auto* rect = bg->GetNode()->GetComponent<engine::RectTransform>())
        contentRect = rect->Self<engine::RectTransform>();
  }
  player = point ? point->Self() : engine::Handle<engine::Node>();
  GetNode()->SetActive(true);
  if (auto* t = timesText.Get()) t->text.clear();
  times = _times;
  ++countGeneration;
  Show();
}

void BuildingStateWindow::Show() {
  GetNode()->SetActive(true);
  StartRoutine(Count());
}

engine::Task<> BuildingStateWindow::Count() {
  // setUp again replaces the running count rather than adding a second one.
  const int generation = countGeneration;
  while (generation == countGeneration) {
    if (times <= 0) {
      Hide();
      co_return;
    }
    times -= 1;
    std::string shown = UpdateTime(times);
    if (auto* t = timesText.Get()) t->text = shown;
    co_await engine::Seconds(1);
  }
}

std::string BuildingStateWindow::UpdateTime(int t) {
  int m = t / 60;
  int s = t % 60;
  std::string minutes = (m < 10 ? "0" : "") + std::to_string(m);
  std::string seconds = (s < 10 ? "0" : "") + std::to_string(s);
  engine::Log::Info("minute = " + minutes);
  engine::Log::Info("seconds = " + seconds);
  return minutes + ":" + seconds;
}

bool BuildingStateWindow::BodyPosition(engine::Vec2 screenUp, float screenW, float screenH, float scale,
                                       engine::Vec2& out) {
  engine::Vec2 p{screenUp.x, screenUp.y + kRaise};
  bool inside = p.y > kMarginY && p.y < screenH - kMarginY && p.x > kMarginX && p.x < screenW - kMarginX;
  if (!inside || scale <= 0) return false;
  out = {p.x / scale, p.y / scale};
  return true;
}

void BuildingStateWindow::LateUpdate() {
  engine::Node* point = player.Get();
  engine::Camera* cam = engine::Camera::Main();
  auto* rect = contentRect.Get();
  if (!point || !cam || !rect) return;
  engine::Vec3 px = cam->WorldToScreenPoint(point->WorldPosition());
  auto h = static_cast<float>(engine::Screen::Height());
  // Screen pixels count down from the top; the window's band is measured from the bottom.
  engine::Vec2 at;
  if (BodyPosition({px.x, h - px.y}, static_cast<float>(engine::Screen::Width()), h, widthParam, at))
    rect->anchoredPosition = at;
}

void BuildingStateWindow::Hide() {
  // The count ends once: a second Hide while the window shrinks would unlock a second plot.
  if (hiding) return;
  hiding = true;
  auto& prefs = engine::PrefStore::Shared();
  if (ConstructionSite* site = ConstructionSite::Current()) {
    int count = site->AreaCount();
    // A missing key counts as 0 for the comparison and as 1 for the increment, as at the HUD.
    if (prefs.GetInt(PlayerPrefsKeys::CurAreaUnlock, 0) < count)
      prefs.SetInt(PlayerPrefsKeys::CurAreaUnlock,
                   prefs.GetInt(PlayerPrefsKeys::CurAreaUnlock, PlayerPrefsKeys::CurAreaUnlockDefault) + 1);
    site->SetAreaUnlock(prefs.GetInt(PlayerPrefsKeys::CurAreaUnlock, 0));
  } else {
    engine::Log::Error("BuildingStateWindow: countdown ended with no building to unlock the next plot");
  }
  if (complete) {
    auto done = std::move(complete);
    complete = nullptr;
    done();
  }
  engine::Node* body = ContentBg ? ContentBg->GetNode() : GetNode();
  engine::Handle<engine::Node> parent = GetNode()->Parent() ? GetNode()->Parent()->Self() : GetNode()->Self();
  SAUtil::HideWindowScale(body, 0.5f, [parent] {
    if (auto* n = parent.Get()) engine::Destroy(n);
  });
}
