#include <algorithm>
#include <cmath>

#include "platform/mesh_cut.h"
#include "platform/mesh_cut/CutCap.h"

namespace engine {
namespace {

// A corner of a clipped polygon: a corner of the source triangle or a point where an edge crosses.
struct Corner {
  std::uint32_t source;  // source vertex, or kNew
  glm::vec3 position;
  glm::vec3 normal;
  bool onPlane;
};
constexpr std::uint32_t kNew = 0xffffffffu;

bool Before(const glm::vec3& a, const glm::vec3& b) {
  if (a.x != b.x) return a.x < b.x;
  if (a.y != b.y) return a.y < b.y;
  return a.z < b.z;
}

// Where edge (a, b) crosses the plane. Worked out from the lesser end so that the two triangles
// sharing the edge get the very same point, which is what lets the section's outline close.
Corner Crossing(const glm::vec3& pa, const glm::vec3& na, float da, const glm::vec3& pb, const glm::vec3& nb,
                float db) {
  const bool swap = Before(pb, pa);
  const glm::vec3 p0 = swap ? pb : pa, p1 = swap ? pa : pb;
  const glm::vec3 n0 = swap ? nb : na, n1 = swap ? na : nb;
  const float d0 = swap ? db : da, d1 = swap ? da : db;
  const float t = d0 / (d0 - d1);
  glm::vec3 n = n0 + (n1 - n0) * t;
  const float len = glm::length(n);
  n = len > 1e-12f ? n / len : n0;
  return {kNew, p0 + (p1 - p0) * t, n, true};
}

// Adds a part's share of the source mesh: a source vertex once per part, new points every time.
class PartBuilder {
 public:
  PartBuilder(const MeshGeometry& source, MeshGeometry& part)
      : source_(source), part_(part), mapping_(source.vertices.size(), kNew) {}

  std::uint32_t Add(const Corner& c) {
    if (c.source != kNew) {
      std::uint32_t& mapped = mapping_[c.source];
      if (mapped == kNew) mapped = Push(source_.vertices[c.source], NormalOf(c.source));
      return mapped;
    }
    return Push(c.position, c.normal);
  }

  // Fans a convex polygon (a clipped triangle has at most four corners).
  void AddPolygon(const Corner* corners, int count) {
    if (count < 3) return;
    const std::uint32_t first = Add(corners[0]);
    std::uint32_t prev = Add(corners[1]);
    for (int i = 2; i < count; ++i) {
      const std::uint32_t next = Add(corners[i]);
      part_.triangles.insert(part_.triangles.end(), {first, prev, next});
      prev = next;
    }
  }

 private:
  glm::vec3 NormalOf(std::uint32_t i) const {
    return i < source_.normals.size() ? source_.normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
  }
  std::uint32_t Push(const glm::vec3& p, const glm::vec3& n) {
    part_.vertices.push_back(p);
    part_.normals.push_back(n);
    return static_cast<std::uint32_t>(part_.vertices.size() - 1);
  }

  const MeshGeometry& source_;
  MeshGeometry& part_;
  std::vector<std::uint32_t> mapping_;
};

}  // namespace

MeshCutResult CutMesh(const MeshGeometry& mesh, const CutPlane& plane) {
  MeshCutResult result;
  result.left.name = "leftMesh";
  result.right.name = "rightMesh";
  const float normalLength = glm::length(plane.normal);
  if (!(normalLength > 1e-12f) || mesh.vertices.empty()) return result;
  const glm::vec3 n = plane.normal / normalLength;

  // Corners within a hair of the plane count as on it, so a cut through existing vertices does not
  // leave slivers thinner than the floats can tell apart.
  const glm::vec3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
  const float eps = 1e-6f * std::max(1.0f, glm::length(hi - lo));
  std::vector<float> dist(mesh.vertices.size());
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const float d = glm::dot(n, mesh.vertices[i] - plane.point);
    dist[i] = std::abs(d) <= eps ? 0.0f : d;
  }

  for (MeshGeometry* part : {&result.left, &result.right}) {
    part->vertices.reserve(mesh.vertices.size());
    part->normals.reserve(mesh.vertices.size());
    part->triangles.reserve(mesh.triangles.size());
  }
  PartBuilder left(mesh, result.left), right(mesh, result.right);
  std::vector<cut::Segment> outline;
  const auto count = static_cast<std::uint32_t>(mesh.vertices.size());
  auto normalOf = [&](std::uint32_t i) { return i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0); };

  for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    const std::uint32_t idx[3] = {mesh.triangles[t], mesh.triangles[t + 1], mesh.triangles[t + 2]};
    if (idx[0] >= count || idx[1] >= count || idx[2] >= count) continue;  // a broken mesh: skip the face
    const float d[3] = {dist[idx[0]], dist[idx[1]], dist[idx[2]]};
    if (d[0] == 0 && d[1] == 0 && d[2] == 0) {
      // A face in the plane belongs to the solid it covers: the one behind its front.
      const glm::vec3 a = mesh.vertices[idx[0]], b = mesh.vertices[idx[1]], c = mesh.vertices[idx[2]];
      const bool facesLeft = glm::dot(glm::cross(b - a, c - a), n) > 0;
      Corner cs[3];
      for (int k = 0; k < 3; ++k) cs[k] = {idx[k], mesh.vertices[idx[k]], normalOf(idx[k]), true};
      (facesLeft ? right : left).AddPolygon(cs, 3);
      // Its edges close the left part's rim where the faces around it meet the plane.
      if (!facesLeft)
        for (int k = 0; k < 3; ++k) outline.push_back({cs[k].position, cs[(k + 1) % 3].position});
      continue;
    }
    Corner pos[4], neg[4];
    int np = 0, nn = 0;
    for (int k = 0; k < 3; ++k) {
      const int j = (k + 1) % 3;
      const Corner c{idx[k], mesh.vertices[idx[k]], normalOf(idx[k]), d[k] == 0};
      if (d[k] >= 0) pos[np++] = c;
      if (d[k] <= 0) neg[nn++] = c;
      if ((d[k] > 0 && d[j] < 0) || (d[k] < 0 && d[j] > 0)) {
        const Corner x = Crossing(mesh.vertices[idx[k]], normalOf(idx[k]), d[k], mesh.vertices[idx[j]],
                                  normalOf(idx[j]), d[j]);
        pos[np++] = x;
        neg[nn++] = x;
      }
    }
    if (np >= 3) {
      left.AddPolygon(pos, np);
      // The left polygon's edges in the plane are the section's outline.
      for (int k = 0; k < np; ++k) {
        const Corner& a = pos[k];
        const Corner& b = pos[(k + 1) % np];
        if (a.onPlane && b.onPlane && a.position != b.position) outline.push_back({a.position, b.position});
      }
    }
    right.AddPolygon(neg, nn);
  }

  const cut::CapCounts caps = cut::AddCaps(outline, n, eps * 10.0f, result.left, result.right);
  result.capLoops = caps.loops;
  result.openChains = caps.openChains;
  return result;
}

}  // namespace engine
