/*
 * Scrolls a content rectangle inside a view by changing its anchored position. Drags, the wheel
 * and inertia go through MoveContentTo, which honours the enabled axes and clamps to the view,
 * while the normalized setters place the content directly. LateUpdate measures the speed during a
 * drag, lets the content glide on afterwards, and tells the listeners when the position differs
 * from the one it last saw, whatever moved it.
 */
#include <algorithm>
#include <cmath>

#include "platform/loop.h"
#include "platform/ui.h"

namespace engine {

namespace {

// A rectangle's bounds in another rectangle's space.
Rect BoundsIn(RectTransform* of, RectTransform* space) {
  glm::vec3 corners[4];
  of->GetWorldCorners(corners);
  // The limits start inverted so the first corner replaces both; using all four corners keeps the
  // bounds right for a rotated rectangle.
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const glm::vec3& c : corners) {
    const glm::vec2 p(space->node()->InverseTransformPoint(c));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

RectTransform* ScrollRect::View() { return viewport ? viewport : node()->GetOrAddComponent<RectTransform>(); }

void ScrollRect::MoveContentTo(glm::vec2 anchored) {
  if (!content) return;
  const glm::vec2 now = content->anchoredPosition();
  if (!horizontal) anchored.x = now.x;
  if (!vertical) anchored.y = now.y;
  // The content moves first and is measured afterwards, so the correction below works on real
  // bounds.
  content->SetAnchoredPosition(anchored);
  // Clamped: the content never leaves a gap inside the view; a short content stays at the top left.
  const Rect view = View()->rect();
  const Rect c = BoundsIn(content, View());
  glm::vec2 fix(0.0f);
  if (horizontal) {
    if (c.width <= view.width) fix.x = view.xMin() - c.xMin();
    else if (c.xMin() > view.xMin()) fix.x = view.xMin() - c.xMin();
    else if (c.xMax() < view.xMax()) fix.x = view.xMax() - c.xMax();
  }
  // y runs upwards, so the top edges are compared first. With a view from 0 to 200 and content
  // from -320 to 180, the fix is 200 - 180 = 20 and the content ends at -300 to 200.
  if (vertical) {
    if (c.height <= view.height) fix.y = view.yMax() - c.yMax();
    else if (c.yMax() < view.yMax()) fix.y = view.yMax() - c.yMax();
    else if (c.yMin() > view.yMin()) fix.y = view.yMin() - c.yMin();
  }
  if (fix != glm::vec2(0.0f)) {
    // The fix is in the view's units; the content moves in its parent's, the same when the
    // content sits straight in the view (the usual tree) and scaled otherwise.
    const glm::vec3 parentScale = content->node()->parent() ? content->node()->parent()->lossyScale() : glm::vec3(1);
    const glm::vec3 viewScale = View()->node()->lossyScale();
    // With a view scale of 1 and a parent scale of 2, a fix of 20 becomes a move of 10.
    const glm::vec2 k(viewScale.x / parentScale.x, viewScale.y / parentScale.y);
    content->SetAnchoredPosition(content->anchoredPosition() + fix * k);
    // Meeting an edge stops that axis alone, so a diagonal glide carries on along the other.
    if (fix.x != 0) velocity_.x = 0;
    if (fix.y != 0) velocity_.y = 0;
  }
}

// 0 means the bottom edges meet, 1 the top edges. For a view from 0 to 200 and content 500 high
// starting at -300, hidden is 300 and the result 300 / 300 = 1.
float ScrollRect::verticalNormalizedPosition() {
  if (!content) return 0.0f;
  const Rect view = View()->rect(), c = BoundsIn(content, View());
  const float hidden = c.height - view.height;
  if (hidden <= 0) return view.yMin() > c.yMin() ? 1.0f : 0.0f;
  return (view.yMin() - c.yMin()) / hidden;
}

// 0 means the left edges meet, 1 the right edges.
float ScrollRect::horizontalNormalizedPosition() {
  if (!content) return 0.0f;
  const Rect view = View()->rect(), c = BoundsIn(content, View());
  const float hidden = c.width - view.width;
  if (hidden <= 0) return view.xMin() > c.xMin() ? 1.0f : 0.0f;
  return (view.xMin() - c.xMin()) / hidden;
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
  if (!content) return;
  const Rect view = View()->rect(), c = BoundsIn(content, View());
  const float hidden = std::max(0.0f, c.height - view.height);
  // The getter's formula solved for the content's lower edge: v 0.5 with 300 hidden and the view
  // starting at 0 wants it at -150.
  const float wantMin = view.yMin() - std::clamp(v, 0.0f, 1.0f) * hidden;
  const glm::vec2 a = content->anchoredPosition();
  content->SetAnchoredPosition({a.x, a.y + (wantMin - c.yMin())});
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
  if (!content) return;
  const Rect view = View()->rect(), c = BoundsIn(content, View());
  const float hidden = std::max(0.0f, c.width - view.width);
  const float wantMin = view.xMin() - std::clamp(v, 0.0f, 1.0f) * hidden;
  const glm::vec2 a = content->anchoredPosition();
  content->SetAnchoredPosition({a.x + (wantMin - c.xMin()), a.y});
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
  SetHorizontalNormalizedPosition(p.x);
  SetVerticalNormalizedPosition(p.y);
}

int ScrollRect::AddValueChangedListener(std::function<void(glm::vec2)> listener) {
  // Ids count up and are not reused, so a stale id cannot remove a newer listener.
  listeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void ScrollRect::RemoveValueChangedListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

bool ScrollRect::LocalPointer(glm::vec2 screen, glm::vec2& local) {
  Canvas* canvas = nullptr;
  // The loop does not stop at the first canvas: the topmost one supplies the camera.
  for (Node* n = node(); n; n = n->parent())
    if (Canvas* c = n->GetComponent<Canvas>()) canvas = c;
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(View(), screen, canvas ? canvas->EventCamera() : nullptr,
                                                                 local);
}

void ScrollRect::OnBeginDrag(glm::vec2 screenPoint) {
  if (!content) return;
  // If the press cannot be mapped onto the view's plane, OnDrag ignores the whole drag.
  validPointer_ = LocalPointer(screenPoint, dragStartPointer_);
  dragStartContent_ = content->anchoredPosition();
  velocity_ = glm::vec2(0.0f);
  dragging_ = true;
}

void ScrollRect::OnDrag(glm::vec2 screenPoint) {
  if (!dragging_ || !content || !validPointer_) return;
  glm::vec2 local;
  if (!LocalPointer(screenPoint, local)) return;
  // Measured from the start of the drag, not the last step, so a pointer that overshoots an edge
  // and returns finds the content under it again.
  MoveContentTo(dragStartContent_ + (local - dragStartPointer_));
}

// The velocity stays, and LateUpdate lets the content glide on with it.
void ScrollRect::OnEndDrag() { dragging_ = false; }

void ScrollRect::OnScroll(glm::vec2 wheel) {
  // A wheel move during a drag would be overwritten by the next OnDrag, which counts from the
  // drag's start.
  if (!content || dragging_ || wheel == glm::vec2(0.0f)) return;
  velocity_ = glm::vec2(0.0f);
  // A one-axis area takes either wheel axis as its own, as trackpads and tilted wheels expect.
  glm::vec2 delta(-wheel.x, -wheel.y);
  // Wheel (0, 1) on a horizontal area gives delta.x = 1, moving the content right, towards its
  // start.
  if (!vertical && horizontal && wheel.x == 0.0f) delta.x = wheel.y;
  if (vertical && !horizontal && wheel.y == 0.0f) delta.y = -wheel.x;
  MoveContentTo(content->anchoredPosition() + delta * scrollSensitivity);
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  const float dt = static_cast<float>(Time::unscaledDeltaTime());
  const glm::vec2 position = content->anchoredPosition();
  // At dt 0.02 the blend weight is 0.2: content moved by 10 units runs at 500 per second, so a
  // velocity of 0 becomes 100.
  if (dragging_) {
    // The content's own speed while dragged, smoothed: what it keeps when let go.
    if (dt > 0) velocity_ = glm::mix(velocity_, (position - lastContent_) / dt, std::min(1.0f, dt * 10.0f));
  } else if (inertia && velocity_ != glm::vec2(0.0f) && dt > 0) {
    // The rate is the share of speed left after one second, whatever the frame rate: 0.25 leaves
    // half after half a second.
    velocity_ *= std::pow(decelerationRate, dt);
    // The decay alone would only creep towards zero, so slow glides are cut off.
    if (glm::length(velocity_) < 1.0f) velocity_ = glm::vec2(0.0f);
    MoveContentTo(position + velocity_ * dt);
  } else if (!inertia) {
    velocity_ = glm::vec2(0.0f);
  }
  const glm::vec2 now = content->anchoredPosition();
  if (now != lastContent_) {
    lastContent_ = now;
    const glm::vec2 normalized = normalizedPosition();
    // Calling from a copy lets a listener add or remove listeners without upsetting the loop; the
    // change counts from the next call.
    const auto listeners = listeners_;
    for (const auto& l : listeners) l.second(normalized);
  }
}

void ScrollRect::Fields(FieldVisitor& v) {
  v.Field("content", content);
  v.Field("viewport", viewport);
  v.Field("horizontal", horizontal);
  v.Field("vertical", vertical);
  v.Field("inertia", inertia);
  v.Field("decelerationRate", decelerationRate);
  v.Field("scrollSensitivity", scrollSensitivity);
}

}  // namespace engine
