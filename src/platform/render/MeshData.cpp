#include "platform/render/MeshData.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::render {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Adds a triangle so that its front (the side its normal points to) is clockwise when seen from
// outside, as the left-handed renderer expects; the winding is derived, never trusted by hand.
void Tri(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const glm::vec3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
  const glm::vec3 n = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
  // In a left-handed frame, clockwise-from-outside means cross(b - a, c - a) points outward.
  if (glm::dot(glm::cross(pb - pa, pc - pa), n) < 0.0f) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

std::uint32_t V(MeshData& m, glm::vec3 p, glm::vec3 n) {
  m.vertices.push_back({p, glm::normalize(n)});
  return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

void Quad(MeshData& m, glm::vec3 c, glm::vec3 u, glm::vec3 v, glm::vec3 n) {
  const auto a = V(m, c - u - v, n), b = V(m, c + u - v, n), d = V(m, c + u + v, n), e = V(m, c - u + v, n);
  Tri(m, a, b, d);
  Tri(m, a, d, e);
}

void Box(MeshData& m) {
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 n = axes[i], u = axes[(i + 1) % 3], v = axes[(i + 2) % 3];
    Quad(m, n * 0.5f, u * 0.5f, v * 0.5f, n);
    Quad(m, -n * 0.5f, u * 0.5f, v * 0.5f, -n);
  }
}

void Plane(MeshData& m) { Quad(m, {0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0}); }

// A disc cap at height y facing `up` (+1 or -1), flat shaded.
void Cap(MeshData& m, float y, float radius, float up, int segments) {
  const auto centre = V(m, {0, y, 0}, {0, up, 0});
  std::uint32_t first = 0;
  for (int i = 0; i <= segments; ++i) {
    const float a = 2 * kPi * i / segments;
    const auto idx = V(m, {radius * std::cos(a), y, radius * std::sin(a)}, {0, up, 0});
    if (i == 0) first = idx;
    else Tri(m, centre, idx - 1, idx);
  }
  (void)first;
}

void Cylinder(MeshData& m, int segments) {
  const float r = 0.5f, h = 1.0f;
  for (int i = 0; i <= segments; ++i) {
    const float a = 2 * kPi * i / segments;
    const glm::vec3 n{std::cos(a), 0, std::sin(a)};
    V(m, {r * n.x, -h, r * n.z}, n);
    V(m, {r * n.x, h, r * n.z}, n);
  }
  for (int i = 0; i < segments; ++i) {
    const std::uint32_t b0 = 2 * i, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
    Tri(m, b0, t0, t1);
    Tri(m, b0, t1, b1);
  }
  Cap(m, h, r, 1, segments);
  Cap(m, -h, r, -1, segments);
}

void Cone(MeshData& m, int segments) {
  const float r = 0.5f, h = 1.0f;
  // Side normals tilt up by the slope so light falls on the cone as on a cone, not a cylinder.
  const float slope = r / h;
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments, am = (a0 + a1) * 0.5f;
    const glm::vec3 n0{std::cos(a0), slope, std::sin(a0)}, n1{std::cos(a1), slope, std::sin(a1)},
        nm{std::cos(am), slope, std::sin(am)};
    const auto b0 = V(m, {r * std::cos(a0), -0.5f, r * std::sin(a0)}, n0);
    const auto b1 = V(m, {r * std::cos(a1), -0.5f, r * std::sin(a1)}, n1);
    const auto tip = V(m, {0, 0.5f, 0}, nm);
    Tri(m, b0, tip, b1);
  }
  Cap(m, -0.5f, r, -1, segments);
}

// A sphere of radius r whose upper and lower halves are pushed apart by `stretch` (a capsule when > 0).
void Sphere(MeshData& m, float r, float stretch, int segments, int rings) {
  const std::uint32_t base = static_cast<std::uint32_t>(m.vertices.size());
  // An even ring count puts a seam ring at the equator, where a capsule's halves separate.
  const int cols = segments + 1;
  int rowCount = 0;
  for (int j = 0; j <= rings; ++j) {
    const float phi = kPi * j / rings;  // 0 at the top
    const float y = std::cos(phi), s = std::sin(phi);
    const int copies = (stretch > 0 && j == rings / 2) ? 2 : 1;
    for (int c = 0; c < copies; ++c) {
      const float offset = stretch <= 0 ? 0.0f : ((j < rings / 2 || (j == rings / 2 && c == 0)) ? stretch : -stretch);
      for (int i = 0; i <= segments; ++i) {
        const float a = 2 * kPi * i / segments;
        const glm::vec3 n{s * std::cos(a), y, s * std::sin(a)};
        V(m, n * r + glm::vec3(0, offset, 0), n);
      }
      ++rowCount;
    }
  }
  for (int row = 0; row + 1 < rowCount; ++row) {
    for (int i = 0; i < segments; ++i) {
      const std::uint32_t a = base + row * cols + i, b = a + 1, c = a + cols, d = c + 1;
      const bool degenerateTop = glm::length(m.vertices[a].position - m.vertices[b].position) < 1e-6f;
      const bool degenerateBottom = glm::length(m.vertices[c].position - m.vertices[d].position) < 1e-6f;
      if (!degenerateTop) Tri(m, a, c, b);
      if (!degenerateBottom) Tri(m, b, c, d);
    }
  }
}

// Segments around, and rings from pole to pole (even, for the capsule's equator seam), per level.
constexpr int kSegments[kDetailLevels] = {24, 12, 8};
constexpr int kRings[kDetailLevels] = {16, 8, 6};

bool Round(PrimitiveType type) { return type != PrimitiveType::Box && type != PrimitiveType::Plane; }

}  // namespace

MeshData BuildPrimitive(PrimitiveType type, int detail) {
  detail = std::clamp(detail, 0, kDetailLevels - 1);
  const int segments = kSegments[detail], rings = kRings[detail];
  MeshData m;
  switch (type) {
    case PrimitiveType::Box: Box(m); break;
    case PrimitiveType::Plane: Plane(m); break;
    case PrimitiveType::Cylinder: Cylinder(m, segments); break;
    case PrimitiveType::Cone: Cone(m, segments); break;
    case PrimitiveType::Sphere: Sphere(m, 0.5f, 0.0f, segments, rings); break;
    case PrimitiveType::Capsule: Sphere(m, 0.5f, 0.5f, segments, rings); break;
  }
  m.segments = Round(type) ? segments : 0;
  if (!m.vertices.empty()) {
    m.boundsMin = m.boundsMax = m.vertices[0].position;
    for (auto& v : m.vertices) {
      m.boundsMin = glm::min(m.boundsMin, v.position);
      m.boundsMax = glm::max(m.boundsMax, v.position);
      m.radius = std::max(m.radius, glm::length(v.position));
    }
  }
  return m;
}

int DetailForSize(PrimitiveType type, float radiusPixels, float maxErrorPixels) {
  if (!Round(type)) return 0;
  // A chord of a circle cut into n segments falls short of the arc by r * (1 - cos(pi / n)).
  for (int level = kDetailLevels - 1; level > 0; --level)
    if (radiusPixels * (1.0f - std::cos(kPi / static_cast<float>(kSegments[level]))) <= maxErrorPixels) return level;
  return 0;
}

}  // namespace engine::render
