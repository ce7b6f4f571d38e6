#pragma once
// Triangles for the UI's graphics, in a rectangle's own space.
#include <vector>

#include "platform/ui.h"

namespace engine::ui {

inline void AddTriangle(std::vector<UiVertex>& out, const UiVertex& a, const UiVertex& b, const UiVertex& c) {
  out.push_back(a);
  out.push_back(b);
  out.push_back(c);
}

// An axis-aligned quad; uvMin goes with the lower left corner, uvMax with the upper right.
inline void AddQuad(std::vector<UiVertex>& out, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                    const glm::vec4& color) {
  const UiVertex bl{{min.x, min.y, 0}, uvMin, color}, tl{{min.x, max.y, 0}, {uvMin.x, uvMax.y}, color},
      tr{{max.x, max.y, 0}, uvMax, color}, br{{max.x, min.y, 0}, {uvMax.x, uvMin.y}, color};
  AddTriangle(out, bl, tl, tr);
  AddTriangle(out, bl, tr, br);
}

}  // namespace engine::ui
