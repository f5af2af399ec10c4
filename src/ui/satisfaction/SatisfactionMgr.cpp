/*
 * Runs the comment panel from opening to removal. OnEnter fills the lists, finds the widgets,
 * wires the buttons once and shows the share of good and bad comments, then holds the camera and
 * grows the window. The filter buttons pass their choice on to SatisfactionListViewMgr, while the
 * comments and their counts come from SatisfactionSystem. Closing goes through ClosePanel, the
 * shrink and HideCurShopPanel to OnExit, which gives the camera back and destroys the node. Steps
 * that wait for an animation hold handles, since the panel may be gone by then.
 */
#include "ui/satisfaction/SatisfactionMgr.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "mall/CameraMove.h"
#include "people/BaseStaticAnim.h"
#include "people/SAUtil.h"
#include "people/SatisfactionSystem.h"
#include "platform/core/ReadContext.h"
#include "platform/log/Log.h"
#include "shell/UIManager.h"

namespace {

// Accepts a null root, so lookups below a missing parent log an error and give empty handles
// instead of crashing.
template <class T>
engine::Handle<T> FindIn(engine::Node* root, const std::string& path) {
  engine::Node* n = root ? root->Find(path) : nullptr;
  T* c = n ? n->GetComponent<T>() : nullptr;
  if (!c) engine::Log::Error("SatisfactionMgr: nothing fitting at " + path);
  return c ? c->template Self<T>() : engine::Handle<T>();
}

// Lets an empty handle's null pointer pass through as a null node.
engine::Node* NodeOf(const engine::Component* c) {
  return c ? c->GetNode() : nullptr;
}

}  // namespace

void SatisfactionMgr::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  if (auto* m = ctx.ComponentAt<SatisfactionListViewMgr>(fields.value("listViewShow", std::string())))
    listViewShow = m->Self<SatisfactionListViewMgr>();
  else
    ctx.Fail("listViewShow", "must name a node with a SatisfactionListViewMgr");
}

std::string SatisfactionMgr::FormatPercent(double ratio) {
  // Converting NaN or infinity to an integer is undefined, so such a ratio reads as 0.
  if (!std::isfinite(ratio)) ratio = 0;
  // Adding 0.5 before floor rounds to the nearest whole percent: 0.667 becomes 66.7, then 67.2,
  // and reads "67 %".
  return std::to_string(static_cast<long long>(std::floor(ratio * 100 + 0.5))) + " %";
}

// InitDataInfo must come first, because it finds closeBtn, which the opening animation uses.
// Without that button the animation plays on the panel's own node, and the window still grows in
// its callback.
void SatisfactionMgr::OnEnter() {
  InitDataInfo();
  CameraMove::HoldForPanel(this, true);
  auto self = Self<SatisfactionMgr>();
  BaseStaticAnim::ButtonShiny(closeBtn ? closeBtn->GetNode() : GetNode(), [self] {
    if (!self) return;
    if (engine::Node* body = self->GetNode()->Find(kBody)) SAUtil::WindowScaleShow(body, kScaleTime);
  });
}

// Every list gets its binder and count here, so that the filter buttons later need only switch
// visibility. All comes last because each InitView hides the other lists, and the last one stays
// on screen.
void SatisfactionMgr::InitData() {
  SatisfactionSystem* ledger = SatisfactionSystem::Instance();
  SatisfactionListViewMgr* lists = listViewShow.Get();
  if (!lists) return;
  // Despite its name, GetGoodCommentCount takes the filter to count. Without a ledger each list
  // gets 0 rows.
  auto count = [ledger](SatisfactionEnum e) { return ledger ? ledger->GetGoodCommentCount(e) : 0; };
  lists->InitView(count(SatisfactionEnum::GoodComment), SatisfactionEnum::GoodComment);
  lists->InitView(count(SatisfactionEnum::BadComment), SatisfactionEnum::BadComment);
  lists->InitView(count(SatisfactionEnum::All), SatisfactionEnum::All);
}

// Runs at every entry, before the buttons are wired. The two percent texts are looked up below the
// slider, so a missing slider leaves them empty too.
void SatisfactionMgr::FindNodes() {
  engine::Node* root = GetNode();
  closeBtn = FindIn<engine::Button>(root, "SatisfactionParent/BG/TopView/CloseBtn");
  slider = FindIn<engine::Slider>(root, "SatisfactionParent/BG/TopView/Slider");
  engine::Node* s = NodeOf(slider.Get());
  goodCommetText = FindIn<engine::Text>(s, "Good/GoodCommetText");
  badcommetText = FindIn<engine::Text>(s, "Bad/BadCommetText");
  SatisfactionStateBtn = FindIn<engine::Button>(root, "SatisfactionParent/BG/BottomView/SatisfactionState");
  if (engine::Node* bar = root->Find("SatisfactionParent/BG/BottomView/SatisfactionList"))
    SatisfactionListGo = bar->Self();
  if (!SatisfactionListGo) engine::Log::Error("SatisfactionMgr: no filter bar");
  engine::Node* bar = SatisfactionListGo.Get();
  allBtn = FindIn<engine::Button>(bar, "AllBtn");
  goodBtn = FindIn<engine::Button>(bar, "GoodBtn");
  badBtn = FindIn<engine::Button>(bar, "BadBtn");
}

void SatisfactionMgr::InitDataInfo() {
  InitData();
  FindNodes();
  // The flag and the bar's visibility are reset together, since ShowSatisfactionListGo flips the
  // flag and applies it to the bar.
  SatisfactionState = false;
  if (auto* bar = SatisfactionListGo.Get()) bar->SetActive(false);
  // A reused panel keeps the listeners of its first entry.
  if (!wired) {
    wired = true;
    auto self = Self<SatisfactionMgr>();
    if (auto* b = closeBtn.Get())
      b->AddListener([self] {
        if (self) self->ClosePanel();
      });
    if (auto* b = SatisfactionStateBtn.Get())
      b->AddListener([self] {
        if (self) self->ShowSatisfactionListGo();
      });
    for (auto [button, state] : {std::pair{allBtn.Get(), SatisfactionEnum::All},
                                 {goodBtn.Get(), SatisfactionEnum::GoodComment},
                                 {badBtn.Get(), SatisfactionEnum::BadComment}}) {
      if (!button) continue;
      // Held as a handle because the listener outlives this loop and uses the node at a later tap.
      engine::Handle<engine::Node> pressed = button->GetNode()->Self();
      // Copied out of the binding: clang 14 cannot capture a structured binding (C++20 allows it).
      const SatisfactionEnum kind = state;
      button->AddListener([self, kind, pressed] {
        if (self) self->ResetListView(kind, pressed.Get());
      });
    }
  }
  SatisfactionSystem* ledger = SatisfactionSystem::Instance();
  int total = ledger ? ledger->GetGoodCommentCount(SatisfactionEnum::All) : 0;
  int good = ledger ? ledger->GetGoodCommentCount(SatisfactionEnum::GoodComment) : 0;
  // The share is taken of at most CommentMaxCount comments. With 3 comments, 2 of them good, and a
  // cap of at least 3, the slider stands at 2 of 3 and the texts read "67 %" and "33 %".
  int max = std::min(total, SatisfactionSystem::CommentMaxCount);
  if (auto* s = slider.Get()) {
    s->minValue = 0;
    s->maxValue = static_cast<float>(max);
    // Set after the range, and without notifying, so showing the figure does not count as a change
    // by the player.
    s->SetValueWithoutNotify(static_cast<float>(good));
  }
  // With no comment there is no share to show: both read 0 %.
  double share = max > 0 ? static_cast<double>(good) / max : 0;
  if (auto* t = goodCommetText.Get()) t->text = FormatPercent(share);
  if (auto* t = badcommetText.Get()) t->text = FormatPercent(max > 0 ? 1 - share : 0);
}

// The flag flips inside the callback, so it changes together with the bar and not at the tap.
void SatisfactionMgr::ShowSatisfactionListGo() {
  auto self = Self<SatisfactionMgr>();
  BaseStaticAnim::ButtonShiny(NodeOf(SatisfactionStateBtn.Get()), [self] {
    if (!self) return;
    self->SatisfactionState = !self->SatisfactionState;
    if (auto* bar = self->SatisfactionListGo.Get()) bar->SetActive(self->SatisfactionState);
  });
}

// Needs only the lists, so the callback captures their handle and not the panel.
void SatisfactionMgr::ResetListView(SatisfactionEnum _state, engine::Node* button) {
  auto lists = listViewShow;
  BaseStaticAnim::ButtonShiny(button, [lists, _state] {
    if (auto* l = lists.Get()) l->ResetListView(_state);
  });
}

// Closing takes three steps: the button's animation, the shrink, then the pop. The flag is set at
// the first call, so further taps cannot start a second shrink or pop.
void SatisfactionMgr::ClosePanel() {
  if (closing) return;
  closing = true;
  auto self = Self<SatisfactionMgr>();
  BaseStaticAnim::ButtonShiny(NodeOf(closeBtn.Get()), [self] {
    if (!self) return;
    engine::Node* body = self->GetNode()->Find(kBody);
    // With no window to shrink there is no animation to wait for, so the panel is popped directly.
    if (!body) {
      self->HideCurShopPanel();
      return;
    }
    SAUtil::HideWindowScale(body, kScaleTime, [self] {
      if (self) self->HideCurShopPanel();
    });
  });
}

void SatisfactionMgr::HideCurShopPanel() {
  UIManager& ui = UIManager::Instance();
  // Pops only itself: the panel may have been popped already (Escape) while the window shrank.
  if (ui.Top() == this) ui.PopPanel();
}

// Releases the camera under the same key, this, that OnEnter held it with. Destroying the node
// empties the handles that pending callbacks test, so they do nothing afterwards.
void SatisfactionMgr::OnExit() {
  BasePanel::OnExit();
  engine::Log::Info("Exit----");
  CameraMove::ReleaseForPanel(this);
  engine::Destroy(GetNode());
}
