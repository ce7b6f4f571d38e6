#include "platform/mesh_cut/CutCap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

namespace engine::cut {
namespace {

// Ends of the outline's edges are welded within a tolerance: faces that meet at a seam (a round
// shape's first and last column) carry copies of a corner that differ in the last bits.
class Welder {
 public:
  explicit Welder(float tolerance) : tol_(tolerance) {}

  int Id(const glm::vec3& p) {
    const glm::ivec3 cell = glm::ivec3(glm::floor(p / tol_));
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dz = -1; dz <= 1; ++dz) {
          auto [lo, hi] = cells_.equal_range(Key(cell + glm::ivec3(dx, dy, dz)));
          for (auto it = lo; it != hi; ++it)
            if (glm::distance(points_[it->second], p) <= tol_) return it->second;
        }
    points_.push_back(p);
    const int id = static_cast<int>(points_.size() - 1);
    cells_.emplace(Key(cell), id);
    return id;
  }
  const glm::vec3& Point(int id) const { return points_[id]; }

 private:
  using CellKey = std::tuple<int, int, int>;
  static CellKey Key(const glm::ivec3& c) { return {c.x, c.y, c.z}; }
  float tol_;
  std::multimap<CellKey, int> cells_;
  std::vector<glm::vec3> points_;
};

// Ear clipping in the plane. The outline is traversed so that its triangles face +normal; a corner
// that turns the other way (a notch of a concave section) is never an ear.
void Triangulate(const std::vector<glm::vec3>& loop, const glm::vec3& normal,
                 std::vector<std::array<int, 3>>& out) {
  std::vector<int> ring(loop.size());
  for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
  auto turn = [&](int a, int b, int c) { return glm::dot(glm::cross(loop[b] - loop[a], loop[c] - loop[a]), normal); };
  auto inside = [&](int p, int a, int b, int c) {
    return turn(a, b, p) >= 0 && turn(b, c, p) >= 0 && turn(c, a, p) >= 0;
  };
  std::size_t guard = ring.size() * ring.size() + 8;
  std::size_t i = 0;
  while (ring.size() > 3 && guard-- > 0) {
    const std::size_t n = ring.size();
    const int a = ring[(i + n - 1) % n], b = ring[i % n], c = ring[(i + 1) % n];
    bool ear = turn(a, b, c) > 0;
    for (std::size_t j = 0; ear && j < n; ++j) {
      const int p = ring[j];
      if (p == a || p == b || p == c) continue;
      if (loop[p] == loop[a] || loop[p] == loop[b] || loop[p] == loop[c]) continue;
      if (inside(p, a, b, c)) ear = false;
    }
    if (ear) {
      out.push_back({a, b, c});
      ring.erase(ring.begin() + static_cast<long>(i % n));
    } else {
      ++i;
    }
  }
  // A self-touching or collinear rest that no ear could take is fanned, so the cap has no hole.
  for (std::size_t k = 1; k + 1 < ring.size(); ++k)
    if (turn(ring[0], ring[k], ring[k + 1]) > 0) out.push_back({ring[0], ring[k], ring[k + 1]});
}

void AddCap(const std::vector<glm::vec3>& loop, const std::vector<std::array<int, 3>>& tris, const glm::vec3& n,
            MeshGeometry& part, bool flip) {
  const auto base = static_cast<std::uint32_t>(part.vertices.size());
  for (const glm::vec3& p : loop) {
    part.vertices.push_back(p);
    part.normals.push_back(flip ? -n : n);
  }
  for (const auto& t : tris) {
    const std::uint32_t a = base + t[0], b = base + t[1], c = base + t[2];
    if (flip) part.triangles.insert(part.triangles.end(), {a, c, b});
    else part.triangles.insert(part.triangles.end(), {a, b, c});
  }
}

}  // namespace

CapCounts AddCaps(const std::vector<Segment>& segments, const glm::vec3& normal, float tolerance,
                  MeshGeometry& left, MeshGeometry& right) {
  CapCounts counts;
  const glm::vec3 n = glm::normalize(normal);
  Welder welder(tolerance);
  // An edge walked both ways is inside the left part's surface (a face lying in the plane meets the
  // faces around it there), not on its open rim: such pairs cancel.
  std::map<std::pair<int, int>, int> edges;
  for (const Segment& s : segments) {
    const int a = welder.Id(s.from), b = welder.Id(s.to);
    if (a == b) continue;
    auto back = edges.find({b, a});
    if (back != edges.end()) {
      if (--back->second == 0) edges.erase(back);
    } else {
      ++edges[{a, b}];
    }
  }
  std::multimap<int, int> next;  // start -> end, one entry per remaining edge
  for (const auto& [e, k] : edges)
    for (int i = 0; i < k; ++i) next.emplace(e.first, e.second);

  std::vector<glm::vec3> loop;
  std::vector<std::array<int, 3>> tris;
  while (!next.empty()) {
    auto it = next.begin();
    const int start = it->first;
    int at = it->second;
    next.erase(it);
    loop.assign(1, welder.Point(start));
    bool closed = false;
    while (true) {
      if (at == start) {
        closed = true;
        break;
      }
      loop.push_back(welder.Point(at));
      auto step = next.find(at);
      if (step == next.end()) break;
      at = step->second;
      next.erase(step);
    }
    if (!closed) {
      ++counts.openChains;
      continue;
    }
    if (loop.size() < 3) continue;
    // The left part's polygons run their cut edge the way the right part's cap turns: the loop as
    // chained faces +normal for a solid outline; a loop turning the other way bounds a hole.
    glm::vec3 area(0.0f);
    for (std::size_t i = 0; i < loop.size(); ++i) area += glm::cross(loop[i], loop[(i + 1) % loop.size()]);
    if (glm::dot(area, n) <= 0) continue;
    tris.clear();
    Triangulate(loop, n, tris);
    if (tris.empty()) continue;
    AddCap(loop, tris, n, right, false);
    AddCap(loop, tris, n, left, true);
    ++counts.loops;
  }
  return counts;
}

}  // namespace engine::cut
