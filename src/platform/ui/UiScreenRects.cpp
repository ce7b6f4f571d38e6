#include <algorithm>

#include "platform/ui.h"

namespace engine {

namespace {

bool Intersect(const Rect& a, const Rect& b, Rect& out) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  if (x1 <= x0 || y1 <= y0) return false;
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

// Calls clip(viewportRect) for each scroll area viewport the node's rectangle scrolls inside: the
// viewports of enabled scroll areas above it that hold it as a descendant. A viewport itself, and the
// scroll area's own frame, are not clipped by that scroll area.
template <class Clip>
bool ForEachClip(RectTransform* rect, Clip&& clip) {
  const Node* self = rect->node();
  for (Node* n = self->parent(); n; n = n->parent()) {
    const ScrollRect* scroll = n->GetComponent<ScrollRect>();
    if (!scroll || !scroll->enabled()) continue;
    RectTransform* viewport = scroll->viewport ? scroll->viewport : n->GetComponent<RectTransform>();
    if (!viewport || viewport->node() == self || !self->IsChildOf(viewport->node())) continue;
    if (!clip(viewport)) return false;
  }
  return true;
}

}  // namespace

Rect UiScreenRects::Of(RectTransform* rect, const Camera* camera) {
  if (!rect || !rect->node()) return {};
  glm::vec3 corners[4];
  rect->GetWorldCorners(corners);
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const glm::vec3& c : corners) {
    const glm::vec2 p = RectTransformUtility::WorldToScreenPoint(camera, c);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool UiScreenRects::Visible(RectTransform* rect, const Camera* camera, Rect& visible) {
  if (!rect || !rect->node()) return false;
  Rect r = Of(rect, camera);
  const Rect screen{0, 0, float(Screen::width()), float(Screen::height())};
  if (!Intersect(r, screen, r)) return false;
  const bool any = ForEachClip(rect, [&](RectTransform* viewport) { return Intersect(r, Of(viewport, camera), r); });
  if (!any) return false;
  visible = r;
  return true;
}

bool UiScreenRects::InsideClip(RectTransform* rect, const Camera* camera, glm::vec2 screenPoint) {
  if (!rect || !rect->node()) return false;
  return ForEachClip(rect, [&](RectTransform* viewport) {
    return RectTransformUtility::RectangleContainsScreenPoint(viewport, screenPoint, camera);
  });
}

}  // namespace engine
