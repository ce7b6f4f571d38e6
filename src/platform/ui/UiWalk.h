#pragma once
// Visits a canvas's graphics in drawing order (tree order), with what the canvas groups and scroll
// areas above each one say: the opacity they multiply in, whether they let the pointer through, and
// the screen rectangle a scroll area's viewport clips them to. The clip follows UiScreenRects' rule
// (what lies inside an enabled scroll area's viewport, the viewport itself and the area's own frame
// not), so what is drawn, what the pointer hits and what the UI dump reports agree.
#include <algorithm>

#include "platform/ui.h"

namespace engine::ui {

struct GroupState {
  float alpha = 1.0f;
  bool blocksRaycasts = true;
  // Screen pixels (origin bottom left) outside which nothing below a scroll area's viewport shows.
  bool clipped = false;
  Rect clip;
  // A scroll area above names its viewport; the viewport's children are clipped to it.
  const RectTransform* pendingView = nullptr;
  bool Shows(glm::vec2 screenPoint) const { return !clipped || clip.Contains(screenPoint); }
};

inline Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct WalkContext {
  const Camera* camera = nullptr;
  bool screen = true;  // world canvases are not clipped
};

// onGraphic(Graphic*, const GroupState&) for every graphic; onScrollView(ScrollRect*, RectTransform*
// viewport, const GroupState&) for every scroll area, after its own node's graphics and before its
// content (the viewport takes the pointer above what lies behind it, below its rows).
template <class OnGraphic, class OnScrollView>
void WalkTree(Node* node, GroupState state, const WalkContext& ctx, OnGraphic& onGraphic, OnScrollView& onScrollView) {
  if (!node->activeInHierarchy()) return;
  if (const CanvasGroup* g = node->GetComponent<CanvasGroup>(); g && g->enabled()) {
    state.alpha = (g->ignoreParentGroups ? 1.0f : state.alpha) * g->alpha();
    state.blocksRaycasts = (g->ignoreParentGroups || state.blocksRaycasts) && g->blocksRaycasts;
  }
  for (const auto& c : node->components())
    if (auto* graphic = ComponentAs<Graphic>(c.get()); graphic && graphic->enabled() && !graphic->IsDestroyPending())
      onGraphic(graphic, state);
  RectTransform* own = node->GetComponent<RectTransform>();
  if (auto* scroll = node->GetComponent<ScrollRect>(); scroll && scroll->enabled() && ctx.screen) {
    RectTransform* view = scroll->viewport ? scroll->viewport : own;
    if (view) {
      onScrollView(scroll, view, state);
      state.pendingView = view;
    }
  }
  if (own && own == state.pendingView) {
    const Rect bounds = UiScreenRects::Of(own, ctx.camera);
    state.clip = state.clipped ? Intersect(state.clip, bounds) : bounds;
    state.clipped = true;
    state.pendingView = nullptr;
  }
  for (std::size_t i = 0; i < node->childCount(); ++i) WalkTree(node->child(i), state, ctx, onGraphic, onScrollView);
}

template <class OnGraphic, class OnScrollView>
void WalkCanvas(Canvas& canvas, OnGraphic&& onGraphic, OnScrollView&& onScrollView) {
  WalkContext ctx;
  ctx.camera = canvas.EventCamera();
  ctx.screen = canvas.renderMode != RenderMode::WorldSpace;
  WalkTree(canvas.node(), GroupState{}, ctx, onGraphic, onScrollView);
}

template <class Visit>
void WalkGraphics(Canvas& canvas, Visit&& visit) {
  WalkCanvas(canvas, visit, [](ScrollRect*, RectTransform*, const GroupState&) {});
}

}  // namespace engine::ui
