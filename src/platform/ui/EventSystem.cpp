#include <algorithm>

#include "platform/input.h"
#include "platform/ui/UiWalk.h"

namespace engine {

namespace {

// A static inside the function is built on first use, so it exists whenever a system enables
// itself.
std::vector<EventSystem*>& Systems() {
  static std::vector<EventSystem*> list;
  return list;
}

template <class T>
T* InParents(Node* node) {
  // The search starts at the node itself and climbs past disabled components to the next enabled
  // one.
  for (Node* n = node; n; n = n->parent())
    if (T* t = n->GetComponent<T>(); t && t->enabled()) return t;
  return nullptr;
}

struct Topmost {
  bool hit = false;
  Node* node = nullptr;
};

// What lies on top at a screen point. The hit list is kept from call to call: input code asks
// every frame a finger is down.
Topmost TopmostAt(glm::vec2 screenPoint) {
  static std::vector<RaycastResult> hits;
  EventSystem::RaycastAll(screenPoint, hits);
  if (hits.empty()) return {};
  return {true, hits.front().node()};
}

}  // namespace

// The system enabled last wins; once it is disabled, the one enabled before it takes over again.
EventSystem* EventSystem::current() { return Systems().empty() ? nullptr : Systems().back(); }

void EventSystem::OnEnable() { Systems().push_back(this); }
void EventSystem::OnDisable() {
  std::erase(Systems(), this);
  // No release will reach these pointers any more, so their buttons must let go here.
  for (PointerState& s : pointers_)
    if (Button* b = s.press.Get()) b->SetPressed(false);
  pointers_.clear();
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screenPoint) {
  std::vector<RaycastResult> hits;
  RaycastAll(screenPoint, hits);
  return hits;
}

void EventSystem::RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& hits) {
  Canvas::ForceUpdateCanvases();
  // Laid out just now: the walk reads the rectangles as they stand.
  const RectTransform::LaidOutReads laidOut;
  hits.clear();
  // Only the walk below reads it, and the walk calls nothing that could test the pointer again.
  static std::vector<Canvas*> roots;
  Canvas::RootCanvases(roots);
  for (Canvas* canvas : roots) {
    const GraphicRaycaster* raycaster = canvas->node()->GetComponent<GraphicRaycaster>();
    if (!raycaster || !raycaster->enabled()) continue;
    const Camera* camera = canvas->EventCamera();
    ui::WalkCanvas(
        *canvas,
        [&](Graphic* g, const ui::GroupState& state) {
          if (!g->raycastTarget || !state.blocksRaycasts) return;
          // A row scrolled out of its list's viewport is not there for the pointer.
          if (RectTransformUtility::RectangleContainsScreenPoint(g->rectTransform(), screenPoint, camera) &&
              UiScreenRects::InsideClip(g->rectTransform(), camera, screenPoint))
            hits.push_back({g, canvas, nullptr});
        },
        [&](ScrollRect* scroll, RectTransform* view, const ui::GroupState& state) {
          // The viewport takes the pointer anywhere inside it, rows or not.
          if (state.blocksRaycasts && RectTransformUtility::RectangleContainsScreenPoint(view, screenPoint, camera) &&
              UiScreenRects::InsideClip(view, camera, screenPoint))
            hits.push_back({nullptr, canvas, scroll});
        });
  }
  // Drawn last is on top.
  std::reverse(hits.begin(), hits.end());
}

// A negative id asks about the mouse, others about a finger; a finger that is not touching gives
// false.
bool EventSystem::IsPointerOverUI(int pointerId) {
  if (pointerId < 0) return TopmostAt(glm::vec2(Input::mousePosition())).hit;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch t = Input::GetTouch(i);
    if (t.fingerId == pointerId) return TopmostAt(t.position).hit;
  }
  return false;
}

// Adds a state for a new id. The result points into pointers_, so it must not be kept across a
// call that adds another.
EventSystem::PointerState* EventSystem::State(int id) {
  for (PointerState& s : pointers_)
    if (s.id == id) return &s;
  pointers_.push_back(PointerState{});
  pointers_.back().id = id;
  return &pointers_.back();
}

void EventSystem::Down(PointerState& s, glm::vec2 p) {
  s.down = true;
  s.dragging = false;
  s.pressPosition = p;
  Node* top = TopmostAt(p).node;
  s.press = top ? InParents<Button>(top) : nullptr;
  s.scroll = top ? InParents<ScrollRect>(top) : nullptr;
  // A button that is not interactable is still remembered, but does not look pressed.
  if (Button* b = s.press.Get(); b && b->IsInteractable()) b->SetPressed(true);
}

void EventSystem::Move(PointerState& s, glm::vec2 p) {
  if (!s.down) return;
  ScrollRect* scroll = s.scroll.Get();
  // Without a scroll area there is no drag, so the press survives any movement and Up decides by
  // where it ends.
  if (!scroll) return;
  if (!s.dragging && glm::length(p - s.pressPosition) >= dragThreshold) {
    // A drag is not a click: the button under the press lets go.
    s.dragging = true;
    if (Button* b = s.press.Get()) b->SetPressed(false);
    s.press = nullptr;
    // Starting at the press position lets the OnDrag below make up the distance covered before the
    // threshold.
    scroll->OnBeginDrag(s.pressPosition);
  }
  if (s.dragging) scroll->OnDrag(p);
}

void EventSystem::Up(PointerState& s, glm::vec2 p) {
  if (!s.down) return;
  // A last jump beyond the threshold must become a drag first, or it would still count as a click.
  Move(s, p);
  s.down = false;
  if (s.dragging) {
    if (ScrollRect* scroll = s.scroll.Get()) scroll->OnEndDrag();
  }
  if (Button* b = s.press.Get()) {
    b->SetPressed(false);
    // A click only when the release lands on the same button.
    Node* top = TopmostAt(p).node;
    // Going through the parents again lets a release on another child of the same button count.
    if (top && InParents<Button>(top) == b) b->Press();
  }
  s.press = nullptr;
  s.scroll = nullptr;
  s.dragging = false;
}

ScrollRect* EventSystem::ScrollAreaAt(glm::vec2 screenPoint) {
  Node* top = TopmostAt(screenPoint).node;
  return top ? InParents<ScrollRect>(top) : nullptr;
}

void EventSystem::Update() {
  if (!Input::isHandheld()) {
    PointerState& s = *State(kMousePointer);
    const glm::vec2 p(Input::mousePosition());
    if (Input::GetMouseButtonDown(0)) Down(s, p);
    else if (Input::GetMouseButton(0)) Move(s, p);
    // Tested apart from the press, so a press and release within one frame still make a click.
    if (Input::GetMouseButtonUp(0)) Up(s, p);
    if (const glm::vec2 wheel = Input::mouseScrollDelta(); wheel != glm::vec2(0.0f))
      if (ScrollRect* scroll = ScrollAreaAt(p)) scroll->OnScroll(wheel);
    return;
  }
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch t = Input::GetTouch(i);
    PointerState& s = *State(t.fingerId);
    switch (t.phase) {
      case TouchPhase::Began: Down(s, t.position); break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: Move(s, t.position); break;
      case TouchPhase::Ended: Up(s, t.position); break;
      // A cancelled touch lets go of button and drag without a click; the reset wipes the id, so
      // it is set again.
      case TouchPhase::Canceled:
        if (Button* b = s.press.Get()) b->SetPressed(false);
        if (ScrollRect* scroll = s.scroll.Get(); scroll && s.dragging) scroll->OnEndDrag();
        s = PointerState{};
        s.id = t.fingerId;
        break;
    }
  }
}

void EventSystem::Fields(FieldVisitor& v) { v.Field("dragThreshold", dragThreshold); }

}  // namespace engine
