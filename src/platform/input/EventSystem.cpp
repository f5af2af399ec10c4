#include "platform/input/EventSystem.h"
// Index: state and helpers (canvas units, Send, selection); PointerDown / PointerMove (drag) /
// PointerUp; wheel and typing; Process; pointer-over-UI queries; script Tap / Press / Release.

#include <algorithm>
#include <map>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/UiRaycaster.h"
#include "platform/input/WorldRaycaster.h"
#include "platform/physics/TriggerArea.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Selection.h"

namespace engine {

namespace {

// Finger id of presses made by scripts through Press and Tap.
constexpr int kScriptPointer = -1;

struct State {
  std::map<int, PointerEventData> pointers;  // presses in progress by fingerId
  std::map<int, bool> overUi;                // touches that went down on the UI, by fingerId
  std::vector<Handle<Node>> scriptPressed;
  long long frame = -1;  // Input frame whose events were (partly) processed
  size_t pointerDone = 0;
  size_t typingDone = 0;
  bool scrollDone = false;
};

State& S() {
  static State s;
  return s;
}

float worldClickSlop = 0;  // outside State: a setting, not input state, so Reset keeps it

// Fills in the canvas-unit fields for a receiver on node's canvas.
void ToCanvas(PointerEventData& e, const Node* node) {
  Canvas* c = UiRaycaster::CanvasOf(node);
  if (!c) return;
  float s = c->ScaleFactor();
  e.canvasPosition = c->ScreenToCanvas(e.position);
  e.canvasPressPosition = c->ScreenToCanvas(e.pressPosition);
  e.canvasDelta = s > 0 ? Vec2{e.delta.x / s, -e.delta.y / s} : Vec2{};
}

// A node destroyed or queued for destruction takes no pointer event, also later in the frame it was queued in.
bool Gone(const Node* node) {
  return !node || node->IsDestroyed() || node->DestroyQueued();
}

template <class T, class F>
bool Send(Node* node, PointerEventData& e, F&& fn) {
  if (Gone(node)) return false;
  ToCanvas(e, node);
  return ExecuteEvents::Execute<T>(node, [&](T& h) { fn(h, e); });
}

// The node that will receive the event: the hit, unless a canvas group above it switched interaction off.
Node* Receiver(Node* hit) {
  return hit && CanvasGroup::InteractableAt(hit) ? hit : nullptr;
}

void SelectFor(Node* target) {
  Node* sel = ExecuteEvents::GetEventHandler<ISelectHandler>(target);
  if (sel) {
    Selectable* s = sel->GetComponent<Selectable>();
    if (s && !s->IsInteractable()) sel = nullptr;
  }
  EventSystem::SetSelected(sel);
}

void PointerDown(int id, Vec2 pos) {
  UiRaycaster::Hit hit = UiRaycaster::Raycast(pos);
  S().overUi[id] = hit.node != nullptr;
  // The UI takes the press first; what it leaves goes to the world's areas.
  Node* target = Receiver(hit.node ? hit.node : WorldRaycaster::Raycast(pos));
  // Handlers run on a local copy; the press is filed once they are done.
  PointerEventData e;
  e.pointerId = id;
  e.position = e.pressPosition = pos;
  e.eligibleForClick = true;
  // Every receiver is found before any handler runs, and reached through handles after: a handler may
  // destroy the tree it sits in at once.
  Node* down = ExecuteEvents::GetEventHandler<IPointerDownHandler>(target);
  Node* press = down ? down : ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
  Node* drag = ExecuteEvents::GetEventHandler<IDragHandler>(target);
  e.hit = target ? target->Self() : Handle<Node>();
  e.pointerPress = press ? press->Self() : Handle<Node>();
  e.pointerDrag = drag ? drag->Self() : Handle<Node>();
  SelectFor(target);
  if (Node* p = down ? e.pointerPress.Get() : nullptr)
    Send<IPointerDownHandler>(p, e, [](auto& h, auto& ev) { h.OnPointerDown(ev); });
  if (Node* d = e.pointerDrag.Get())
    Send<IInitializePotentialDragHandler>(d, e, [](auto& h, auto& ev) { h.OnInitializePotentialDrag(ev); });
  S().pointers[id] = e;
}

void Dragging(PointerEventData& e);

void PointerMove(int id, Vec2 pos) {
  auto it = S().pointers.find(id);
  if (it == S().pointers.end()) return;
  PointerEventData e = it->second;
  e.delta = pos - e.position;
  e.position = pos;
  // A press on the world that wandered off is the view being dragged: it will not be a tap.
  if (worldClickSlop > 0 && !S().overUi[id] && (pos - e.pressPosition).Length() > worldClickSlop)
    e.eligibleForClick = false;
  Dragging(e);
  if (auto again = S().pointers.find(id); again != S().pointers.end()) again->second = e;
}

void Dragging(PointerEventData& e) {
  Vec2 pos = e.position;
  Node* drag = e.pointerDrag.Get();
  if (!drag) return;
  if (!e.dragging && (!e.useDragThreshold || (pos - e.pressPosition).Length() >= EventSystem::kDragThreshold)) {
    Send<IBeginDragHandler>(drag, e, [](auto& h, auto& ev) { h.OnBeginDrag(ev); });
    e.dragging = true;
  }
  if (!e.dragging) return;
  Node* press = e.pointerPress.Get();
  if (press && press != drag) {
    // The drag takes the pointer over: the pressed control lets go and will not be clicked.
    Send<IPointerUpHandler>(press, e, [](auto& h, auto& ev) { h.OnPointerUp(ev); });
    e.eligibleForClick = false;
    e.pointerPress.Reset();
  }
  if ((drag = e.pointerDrag.Get())) Send<IDragHandler>(drag, e, [](auto& h, auto& ev) { h.OnDrag(ev); });
}

void PointerUp(int id, Vec2 pos, bool canceled) {
  auto it = S().pointers.find(id);
  if (it == S().pointers.end()) return;
  PointerEventData e = it->second;
  S().pointers.erase(it);
  e.delta = pos - e.position;
  e.position = pos;
  Node* ui = UiRaycaster::Raycast(pos).node;
  Node* now = Receiver(ui ? ui : WorldRaycaster::Raycast(pos));
  e.hit = now ? now->Self() : Handle<Node>();
  // Found before the release is sent: its handler may destroy what lies under the pointer.
  Node* clickAt = ExecuteEvents::GetEventHandler<IPointerClickHandler>(now);
  Handle<Node> click = clickAt ? clickAt->Self() : Handle<Node>();
  if (Node* press = e.pointerPress.Get())
    Send<IPointerUpHandler>(press, e, [](auto& h, auto& ev) { h.OnPointerUp(ev); });
  // The release's own handler may have let the pointer through or switched interaction off: then no click.
  Node* press = e.pointerPress.Get();
  if (!canceled && press && e.eligibleForClick && press == click.Get() && CanvasGroup::PointerEventsReach(press))
    Send<IPointerClickHandler>(press, e, [](auto& h, auto& ev) { h.OnPointerClick(ev); });
  if (Node* drag = e.pointerDrag.Get(); drag && e.dragging)
    Send<IEndDragHandler>(drag, e, [](auto& h, auto& ev) { h.OnEndDrag(ev); });
}

void Scroll() {
  Vec2 ticks = Input::WheelDelta();
  if (ticks == Vec2{}) return;
  PointerEventData e;
  e.position = e.pressPosition = Input::MousePosition();
  e.scrollDelta = ticks;
  Node* target = Receiver(UiRaycaster::Raycast(e.position).node);
  e.hit = target ? target->Self() : Handle<Node>();
  Node* h = ExecuteEvents::GetEventHandler<IScrollHandler>(target);
  Send<IScrollHandler>(h, e, [](auto& sh, auto& ev) { sh.OnScroll(ev); });
}

void Typing(const TypingEvent& t) {
  Node* target = Selection::Current();
  if (Gone(target) || !target->ActiveInHierarchy()) return;
  ExecuteEvents::Execute<ITextInputHandler>(target, [&](ITextInputHandler& h) {
    switch (t.kind) {
      case TypingEvent::Kind::Text:
        h.OnTextInput(t.text);
        break;
      case TypingEvent::Kind::Composition:
        h.OnTextComposition(t.text, t.cursor);
        break;
      case TypingEvent::Kind::Key:
        h.OnKeyPress(t.text);
        break;
    }
  });
}

// Touches that have gone from Input no longer need their UI flag.
void ForgetLiftedTouches() {
  auto& over = S().overUi;
  for (auto it = over.begin(); it != over.end();) {
    bool live = false;
    for (int i = 0; i < Input::TouchCount() && !live; ++i) live = Input::GetTouch(i).fingerId == it->first;
    it = live || S().pointers.count(it->first) ? std::next(it) : over.erase(it);
  }
}

bool HasPointerHandler(const Node* n) {
  return ExecuteEvents::Has<IPointerDownHandler>(n) || ExecuteEvents::Has<IPointerUpHandler>(n) ||
         ExecuteEvents::Has<IPointerClickHandler>(n);
}

// The part of a UI node's rect that is on screen, in screen pixels (empty when none of it is).
Rect VisibleScreenRect(const RectTransform& rt, const Canvas& c) {
  Rect r = rt.CanvasRect();
  Vec2 a = c.CanvasToScreen({r.x, r.y}), b = c.CanvasToScreen({r.x + r.w, r.y + r.h});
  float x0 = std::max(std::min(a.x, b.x), 0.0f), y0 = std::max(std::min(a.y, b.y), 0.0f);
  float x1 = std::min(std::max(a.x, b.x), static_cast<float>(Screen::Width()));
  float y1 = std::min(std::max(a.y, b.y), static_cast<float>(Screen::Height()));
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The part of a world node's own pointer areas that is on screen, in screen pixels (empty without any).
Rect VisibleScreenRect(const Node& node, const Camera& cam) {
  float x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  for (auto& c : node.Components()) {
    auto* a = dynamic_cast<TriggerArea*>(c.get());
    if (!a || !a->IsActiveAndEnabled()) continue;
    Rect w = a->WorldBounds();
    Vec3 p = cam.WorldToScreenPoint({w.x, w.y, 0}), q = cam.WorldToScreenPoint({w.x + w.w, w.y + w.h, 0});
    float ax0 = std::min(p.x, q.x), ax1 = std::max(p.x, q.x), ay0 = std::min(p.y, q.y), ay1 = std::max(p.y, q.y);
    if (x1 < x0) {
      x0 = ax0, x1 = ax1, y0 = ay0, y1 = ay1;
    } else {
      x0 = std::min(x0, ax0), x1 = std::max(x1, ax1), y0 = std::min(y0, ay0), y1 = std::max(y1, ay1);
    }
  }
  x0 = std::max(x0, 0.0f), y0 = std::max(y0, 0.0f);
  x1 = std::min(x1, static_cast<float>(Screen::Width())), y1 = std::min(y1, static_cast<float>(Screen::Height()));
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// A script press on a UI node happens where a finger would press it: at the centre of the part of its
// rect that is on screen (the whole rect's centre when none of it is), in screen pixels.
Vec2 ScriptScreenPoint(const RectTransform& rt, const Canvas& c) {
  Rect v = VisibleScreenRect(rt, c);
  if (v.w > 0 && v.h > 0) return {v.x + v.w * 0.5f, v.y + v.h * 0.5f};
  Rect r = rt.CanvasRect();
  return c.CanvasToScreen({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
}

// The node a finger at a screen point presses: the topmost UI element there, else the world's area, up
// to its nearest pointer handler (nullptr when nothing takes the point). hit is what the ray met first.
Node* TakerAt(Vec2 at, Node*& hit) {
  hit = UiRaycaster::Raycast(at).node;
  if (!hit) hit = WorldRaycaster::Raycast(at);
  Node* taker = hit;
  while (taker && !HasPointerHandler(taker)) taker = taker->Parent();
  return taker;
}

// The same point in canvas units (the origin without a rect).
Vec2 ScriptCanvasPoint(const Node* node) {
  auto* rt = node->GetComponent<RectTransform>();
  Canvas* c = rt ? UiRaycaster::CanvasOf(node) : nullptr;
  if (!rt) return {};
  if (!c) {
    Rect r = rt->CanvasRect();
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  }
  return c->ScreenToCanvas(ScriptScreenPoint(*rt, *c));
}

// A script press happens there on a UI node, or for a world node at its position on screen.
PointerEventData ScriptData(Node* node) {
  PointerEventData e;
  e.pointerId = kScriptPointer;
  if (auto* rt = node->GetComponent<RectTransform>()) {
    if (Canvas* c = UiRaycaster::CanvasOf(node)) e.position = e.pressPosition = ScriptScreenPoint(*rt, *c);
  } else if (Camera* cam = Camera::Main()) {
    // A world node is pressed where the camera shows it.
    Vec3 px = cam->WorldToScreenPoint(node->WorldPosition());
    e.position = e.pressPosition = {px.x, px.y};
  }
  e.hit = e.pointerPress = node->Self();
  e.eligibleForClick = true;
  return e;
}

}  // namespace

void EventSystem::SetWorldClickSlop(float px) {
  worldClickSlop = px > 0 ? px : 0;
}

float EventSystem::WorldClickSlop() {
  return worldClickSlop;
}

void EventSystem::Process() {
  // Handlers may destroy what the dispatch still reads: nothing is freed before this call returns.
  World::BusyScope call;
  State& s = S();
  if (s.frame != Input::FrameNumber()) {
    s.frame = Input::FrameNumber();
    s.pointerDone = s.typingDone = 0;
    s.scrollDone = false;
  }
  // Handlers may not feed Input, but copy anyway so that nothing can move under the loop.
  std::vector<PointerEvent> pointer(Input::PointerEvents().begin() + static_cast<long>(s.pointerDone),
                                    Input::PointerEvents().end());
  s.pointerDone = Input::PointerEvents().size();
  for (const PointerEvent& p : pointer) {
    switch (p.kind) {
      case PointerEvent::Kind::Down:
        PointerDown(p.fingerId, p.position);
        break;
      case PointerEvent::Kind::Move:
        PointerMove(p.fingerId, p.position);
        break;
      case PointerEvent::Kind::Up:
        PointerUp(p.fingerId, p.position, false);
        break;
      case PointerEvent::Kind::Cancel:
        PointerUp(p.fingerId, p.position, true);
        break;
    }
  }
  if (!s.scrollDone) {
    s.scrollDone = true;
    Scroll();
  }
  std::vector<TypingEvent> typing(Input::TypingEvents().begin() + static_cast<long>(s.typingDone),
                                  Input::TypingEvents().end());
  s.typingDone = Input::TypingEvents().size();
  for (const TypingEvent& t : typing) Typing(t);
  ForgetLiftedTouches();
}

bool EventSystem::IsPointerOverUI(int fingerId) {
  if (Input::IsSimulatedPinch(fingerId)) return RaycastNode(Input::PinchCenter()) != nullptr;
  if (auto it = S().overUi.find(fingerId); it != S().overUi.end()) return it->second;
  // A touch the event system has not seen yet: judge it by where it is.
  for (int i = 0; i < Input::TouchCount(); ++i)
    if (Touch t = Input::GetTouch(i); t.fingerId == fingerId) return RaycastNode(t.position) != nullptr;
  return false;
}

bool EventSystem::IsPointerOverUI() {
  int n = Input::TouchCount();
  if (n == 0) return RaycastNode(Input::MousePosition()) != nullptr;
  for (int i = 0; i < n; ++i)
    if (IsPointerOverUI(Input::GetTouch(i).fingerId)) return true;
  return false;
}

Node* EventSystem::RaycastNode(Vec2 screen) {
  return UiRaycaster::Raycast(screen).node;
}

Node* EventSystem::Selected() {
  return Selection::Current();
}

void EventSystem::SetSelected(Node* node) {
  Selection::Set(node);
}

bool EventSystem::Interactable(Node* node) {
  if (Gone(node) || !node->ActiveInHierarchy()) return false;
  if (!HasPointerHandler(node) || !CanvasGroup::PointerEventsReach(node)) return false;
  // A raycast filter above (a paused panel, a scroll view's viewport) that would refuse a tap there refuses it.
  if (!UiRaycaster::FiltersAllow(node, ScriptCanvasPoint(node))) return false;
  for (auto& c : node->Components())
    if (auto* sel = dynamic_cast<Selectable*>(c.get()); sel && c->Enabled() && !sel->IsInteractable()) return false;
  return true;
}

bool EventSystem::ReachableByTouch(Node* node, std::string* why) {
  if (Gone(node)) {
    if (why) *why = "it is gone";
    return false;
  }
  Vec2 at = ScriptData(node).position;
  auto where = [&] {
    return "(" + std::to_string(static_cast<int>(at.x)) + ", " + std::to_string(static_cast<int>(at.y)) + ")";
  };
  if (at.x < 0 || at.y < 0 || at.x >= static_cast<float>(Screen::Width()) ||
      at.y >= static_cast<float>(Screen::Height())) {
    if (why) *why = "it is off screen at " + where();
    return false;
  }
  Node* hit = nullptr;
  Node* taker = TakerAt(at, hit);
  if (taker == node) return true;
  // A finger presses any part of a control it can see: a node partly covered is reached where it shows.
  Rect v{};
  auto* rt = node->GetComponent<RectTransform>();
  if (Canvas* c = rt ? UiRaycaster::CanvasOf(node) : nullptr) v = VisibleScreenRect(*rt, *c);
  if (Camera* cam = rt ? nullptr : Camera::Main()) v = VisibleScreenRect(*node, *cam);
  if (v.w > 0 && v.h > 0) {
    constexpr int kSteps = 5;
    for (int i = 0; i < kSteps; ++i)
      for (int j = 0; j < kSteps; ++j) {
        Vec2 p{v.x + v.w * (static_cast<float>(i) + 0.5f) / kSteps,
               v.y + v.h * (static_cast<float>(j) + 0.5f) / kSteps};
        Node* ignored = nullptr;
        if (TakerAt(p, ignored) == node) return true;
      }
  }
  if (why) {
    const Node* cover = taker ? taker : hit;
    *why = cover ? "'" + cover->Path() + "' covers it at " + where() : "nothing takes a touch at " + where();
  }
  return false;
}

bool EventSystem::Tap(Node* node) {
  World::BusyScope call;  // the press may destroy the node the release still reads
  if (!Press(node)) return false;
  if (node->IsDestroyed()) {
    // The press did its work and took the node with it: nothing is left to release.
    std::erase_if(S().scriptPressed, [](const Handle<Node>& h) { return !h; });
    return true;
  }
  return Release(node);
}

bool EventSystem::Press(Node* node) {
  World::BusyScope call;
  if (!Interactable(node)) return false;
  PointerEventData e = ScriptData(node);
  SelectFor(node);
  auto& pressed = S().scriptPressed;
  if (std::find(pressed.begin(), pressed.end(), node->Self()) == pressed.end()) pressed.push_back(node->Self());
  Send<IPointerDownHandler>(node, e, [](auto& h, auto& ev) { h.OnPointerDown(ev); });
  return true;
}

bool EventSystem::Release(Node* node) {
  World::BusyScope call;
  if (Gone(node)) return false;
  auto& pressed = S().scriptPressed;
  auto it = std::find(pressed.begin(), pressed.end(), node->Self());
  bool wasPressed = it != pressed.end();
  if (wasPressed) pressed.erase(it);
  std::erase_if(pressed, [](const Handle<Node>& h) { return !h; });
  bool ok = Interactable(node);
  if (!ok && !wasPressed) return false;
  PointerEventData e = ScriptData(node);
  Send<IPointerUpHandler>(node, e, [](auto& h, auto& ev) { h.OnPointerUp(ev); });
  if (ok && wasPressed && Interactable(node))
    Send<IPointerClickHandler>(node, e, [](auto& h, auto& ev) { h.OnPointerClick(ev); });
  return ok;
}

void EventSystem::Reset() {
  S() = State();
  Selection::Reset();
}

}  // namespace engine
