/*
 * Turns a canvas's graphics into world-space vertices and batches. AppendCanvas walks the graphics
 * in drawing order, has each one fill a shared buffer with its own vertices, and passes that
 * buffer to Append, first four times for an outline if there is one, then once for the graphic
 * itself. Append transforms the vertices and extends the last batch or opens a new one.
 */
#include "platform/ui/UiDrawList.h"

#include "platform/ui/UiWalk.h"

namespace engine::ui {

namespace {

bool SameClip(const UiBatch& b, const GroupState& state) {
  if (b.clipped != state.clipped) return false;
  if (!b.clipped) return true;
  return b.clip.x == state.clip.x && b.clip.y == state.clip.y && b.clip.width == state.clip.width &&
         b.clip.height == state.clip.height;
}

// `recolour`: an outline's copy, each vertex in the outline's colour with the coverage it had.
void Append(UiDrawList& out, const RenderTexture* texture, const std::vector<UiVertex>& local, const glm::mat4& world,
            glm::vec3 offset, const GroupState& state, const Outline* recolour = nullptr) {
  if (local.empty()) return;
  const float alpha = state.alpha;
  // Only the last batch may grow; joining an earlier one would change the drawing order.
  if (out.batches.empty() || out.batches.back().texture != texture || !SameClip(out.batches.back(), state))
    out.batches.push_back({texture, static_cast<int>(out.vertices.size()), 0, state.clipped, state.clip});
  for (const UiVertex& v : local) {
    UiVertex w = v;
    if (recolour) {
      const float a = recolour->useGraphicAlpha ? v.color.a : 1.0f;
      // With effect alpha 0.5, vertex alpha 0.8 and group alpha 0.5, the copy ends at 0.5 * 0.8 *
      // 0.5 = 0.2.
      w.color = glm::vec4(glm::vec3(recolour->effectColor), recolour->effectColor.a * a);
    }
    w.position = glm::vec3(world * glm::vec4(v.position + offset, 1.0f));
    w.color.a *= alpha;
    out.vertices.push_back(w);
  }
  out.batches.back().count += static_cast<int>(local.size());
}

}  // namespace

void AppendCanvas(Canvas& canvas, UiDrawList& out) {
  float ppu = canvas.scaleFactor();
  if (canvas.renderMode == RenderMode::WorldSpace)
    if (const auto* scaler = canvas.node()->GetComponent<CanvasScaler>()) ppu = scaler->dynamicPixelsPerUnit;
  std::vector<UiVertex>& local = out.graphic;
  WalkGraphics(canvas, [&](Graphic* g, const GroupState& state) {
    if (state.alpha <= 0.0f || g->color().a * g->tint().a <= 0.0f) return;
    if (state.clipped && (state.clip.width <= 0 || state.clip.height <= 0)) return;
    // UiDrawList::Clear leaves this buffer alone, so the previous graphic's vertices must go here.
    local.clear();
    g->Populate(local, ppu);
    if (local.empty()) return;
    const glm::mat4& world = g->node()->localToWorldMatrix();
    if (const Outline* o = g->node()->GetComponent<Outline>(); o && o->enabled()) {
      const glm::vec2 d = o->effectDistance;
      // One copy per diagonal, added before the graphic so that it draws over them. The offset is
      // in local units, so it turns and scales with the node.
      for (const glm::vec2 s : {glm::vec2(1, 1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(-1, -1)})
        Append(out, g->texture(), local, world, glm::vec3(d * s, 0.0f), state, o);
    }
    Append(out, g->texture(), local, world, glm::vec3(0.0f), state);
  });
}

}  // namespace engine::ui
