#pragma once
// Visits a canvas's graphics in drawing order (tree order), with what the canvas groups above each
// one say: the opacity they multiply in and whether they let the pointer through.
#include "platform/ui.h"

namespace engine::ui {

struct GroupState {
  float alpha = 1.0f;
  bool blocksRaycasts = true;
};

template <class Visit>
void WalkGraphics(Node* node, GroupState state, Visit& visit) {
  if (!node->activeInHierarchy()) return;
  if (const CanvasGroup* g = node->GetComponent<CanvasGroup>(); g && g->enabled()) {
    state.alpha = (g->ignoreParentGroups ? 1.0f : state.alpha) * g->alpha();
    state.blocksRaycasts = (g->ignoreParentGroups || state.blocksRaycasts) && g->blocksRaycasts;
  }
  for (const auto& c : node->components())
    if (auto* graphic = ComponentAs<Graphic>(c.get()); graphic && graphic->enabled() && !graphic->IsDestroyPending())
      visit(graphic, state);
  for (std::size_t i = 0; i < node->childCount(); ++i) WalkGraphics(node->child(i), state, visit);
}

template <class Visit>
void WalkGraphics(Canvas& canvas, Visit&& visit) {
  WalkGraphics(canvas.node(), GroupState{}, visit);
}

}  // namespace engine::ui
