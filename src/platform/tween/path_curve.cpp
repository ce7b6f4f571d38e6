/*
 * Turns a start point and a point list into a polyline with running distances, then looks up a
 * position by fraction of the total length. Build fills samples_ and distance_ index for index,
 * and At searches the distances and blends the two samples around the hit. Build has to run before
 * At, which reads samples_ on the assumption that it holds a point.
 */
#include "platform/tween/path_curve.h"

#include <algorithm>

namespace engine {
namespace {

glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t) {
  float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

}  // namespace

void PathCurve::Build(const glm::vec3& start, const std::vector<glm::vec3>& points, PathType type, int resolution) {
  samples_.clear();
  distance_.clear();
  total_ = 0;
  // The start and then the given points.
  const std::size_t n = points.size() + 1;
  auto point = [&](std::size_t i) -> const glm::vec3& { return i == 0 ? start : points[i - 1]; };
  if (type == PathType::Linear || n < 2) {
    for (std::size_t i = 0; i < n; ++i) samples_.push_back(point(i));
  } else {
    resolution = std::max(resolution, 1);
    // The ends get mirrored neighbours, so the curve leaves the first point and reaches the last one
    // heading along their segments instead of curling.
    auto at = [&](long i) -> glm::vec3 {
      // With the first two points at x = 0 and x = 10, the neighbour before them lies at x = -10.
      if (i < 0) return 2.0f * point(0) - point(1);
      if (i >= static_cast<long>(n)) return 2.0f * point(n - 1) - point(n - 2);
      return point(static_cast<std::size_t>(i));
    };
    samples_.push_back(point(0));
    // k starts at 1 because k = 0 would repeat the previous segment's end. Three points at
    // resolution 4 give 1 + 2 * 4 = 9 samples.
    for (long s = 0; s + 1 < static_cast<long>(n); ++s)
      for (int k = 1; k <= resolution; ++k)
        samples_.push_back(CatmullRom(at(s - 1), at(s), at(s + 1), at(s + 2), static_cast<float>(k) / resolution));
  }
  distance_.resize(samples_.size());
  for (std::size_t i = 1; i < samples_.size(); ++i) {
    total_ += glm::length(samples_[i] - samples_[i - 1]);
    distance_[i] = total_;
  }
}

glm::vec3 PathCurve::At(float p) const {
  if (samples_.size() == 1 || total_ <= 0) return p < 1 ? samples_.front() : samples_.back();
  float want = std::clamp(p, 0.0f, 1.0f) * total_;
  // For distances 0, 2, 6 and p = 0.5, want is 3: the search stops at index 2 and f is (3 - 2) / 4
  // = 0.25.
  auto it = std::lower_bound(distance_.begin(), distance_.end(), want);
  if (it == distance_.begin()) return samples_.front();
  if (it == distance_.end()) return samples_.back();
  std::size_t i = static_cast<std::size_t>(it - distance_.begin());
  float span = distance_[i] - distance_[i - 1];
  float f = span > 0 ? (want - distance_[i - 1]) / span : 1.0f;
  return glm::mix(samples_[i - 1], samples_[i], f);
}

}  // namespace engine
