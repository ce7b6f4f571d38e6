#pragma once
// The section's outline, gathered edge by edge while clipping, chained into loops and filled.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render.h"

namespace engine::cut {

// An edge of the left part's polygons that lies in the plane, in that polygon's winding.
struct Segment {
  glm::vec3 from, to;
};

struct CapCounts {
  int loops = 0;
  int openChains = 0;
};

// Chains the segments into outlines and adds a cap to each part: to `left` facing -normal, to
// `right` facing +normal. Ends closer than `tolerance` are one point. Loops that never close are
// counted and skipped; so are holes (a loop turning against the normal), which stay open.
CapCounts AddCaps(const std::vector<Segment>& segments, const glm::vec3& normal, float tolerance,
                  MeshGeometry& left, MeshGeometry& right);

}  // namespace engine::cut
