#pragma once
// A canvas turned into triangles in world space, grouped into runs that share a texture: what the
// renderer draws, and what tests can count.
#include <vector>

#include "platform/ui.h"

namespace engine::ui {

struct UiBatch {
  const RenderTexture* texture = nullptr;  // nullptr: the UI atlas
  int first = 0;                           // vertex index
  int count = 0;
  // Drawn only inside this screen rectangle (pixels of the rendering resolution, origin bottom
  // left): a scroll area's viewport. Rows partly in view are cut at its edge.
  bool clipped = false;
  Rect clip;
};

// Kept from frame to frame: Clear keeps the storage, so a steady frame fills it without allocating.
struct UiDrawList {
  std::vector<UiVertex> vertices;
  std::vector<UiBatch> batches;
  std::vector<UiVertex> graphic;  // one graphic's own vertices, on their way into `vertices`
  void Clear() {
    vertices.clear();
    batches.clear();
  }
};

// Appends the canvas's visible graphics (lay the canvas out first).
void AppendCanvas(Canvas& canvas, UiDrawList& out);

}  // namespace engine::ui
