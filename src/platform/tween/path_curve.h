#pragma once
// A path through points, flattened into a polyline and walked by distance, so a tween along it moves
// at an even speed however unevenly the points are spaced.
#include <glm/glm.hpp>
#include <vector>

#include "platform/tween.h"

namespace engine {

class PathCurve {
 public:
  // From `start` through `points`. Catmull-Rom segments are cut into `resolution` straight pieces.
  // Building again replaces the path and reuses the storage of the last one.
  void Build(const glm::vec3& start, const std::vector<glm::vec3>& points, PathType type, int resolution);
  // The point at fraction `p` of the length (clamped to [0, 1]).
  glm::vec3 At(float p) const;
  float length() const { return total_; }

 private:
  std::vector<glm::vec3> samples_;
  std::vector<float> distance_;  // along the polyline, per sample
  float total_ = 0;
};

}  // namespace engine
