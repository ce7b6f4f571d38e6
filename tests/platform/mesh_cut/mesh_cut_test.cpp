// Cutting meshes by planes: volumes that add up, halves that close, caps that face out, and broken or
// awkward input that must not crash.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "platform/mesh_cut.h"

namespace {

using engine::CutMesh;
using engine::CutPlane;
using engine::MeshGeometry;
using engine::PrimitiveGeometry;
using engine::PrimitiveType;

// Enclosed volume by the divergence theorem; positive when the faces wind outwards.
double Volume(const MeshGeometry& m) {
  double v = 0;
  for (std::size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
    const glm::dvec3 a = m.vertices[m.triangles[i]], b = m.vertices[m.triangles[i + 1]],
                     c = m.vertices[m.triangles[i + 2]];
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return v;
}

// Closed and consistently wound: every edge, matched by position (faces keep their own vertices),
// is walked once each way. Returns the number of edges without their opposite.
int OpenEdges(const MeshGeometry& m) {
  auto key = [](glm::vec3 p) {
    p = glm::round(p * 1e4f) / 1e4f;  // crossings of different faces may differ in the last bit
    return std::make_tuple(p.x + 0.0f, p.y + 0.0f, p.z + 0.0f);
  };
  std::map<std::pair<std::tuple<float, float, float>, std::tuple<float, float, float>>, int> edges;
  for (std::size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
    for (int k = 0; k < 3; ++k) {
      const auto a = key(m.vertices[m.triangles[i + k]]), b = key(m.vertices[m.triangles[i + (k + 1) % 3]]);
      if (a == b) continue;
      ++edges[{a, b}];
    }
  }
  int open = 0;
  for (const auto& [e, n] : edges) {
    auto back = edges.find({e.second, e.first});
    const int other = back == edges.end() ? 0 : back->second;
    if (other != n) open += std::abs(n - other);
  }
  return open;
}

struct CubeCase {
  const char* name;
  CutPlane plane;
  bool cuts;
  double leftVolume;
  int capLoops;
};

TEST(MeshCut, CubeByPlanesThroughAlongAndPastIt) {
  const MeshGeometry cube = PrimitiveGeometry(PrimitiveType::Box);
  ASSERT_NEAR(Volume(cube), 1.0, 1e-6);
  const CubeCase cases[] = {
      {"horizontal through the centre", {{0, 0, 0}, {0, 1, 0}}, true, 0.5, 1},
      {"off centre, normal down", {{0, 0.25f, 0}, {0, -1, 0}}, true, 0.75, 1},
      {"diagonal through two edges", {{0, 0, 0}, {1, 1, 0}}, true, 0.5, 1},
      {"through a corner, tilted", {{0.5f, 0.5f, 0.5f}, {1, 1, 1}}, false, 0.0, 0},
      {"oblique, off centre", {{0.1f, 0, 0}, {1, 0.3f, 0.2f}}, true, 0.4, 1},
      {"along the top face", {{0, 0.5f, 0}, {0, 1, 0}}, false, 0.0, 0},
      {"along the top face, normal down", {{0, 0.5f, 0}, {0, -1, 0}}, false, 1.0, 0},
      {"missing it", {{0, 3, 0}, {0, 1, 0}}, false, 0.0, 0},
      {"zero normal", {{0, 0, 0}, {0, 0, 0}}, false, 0.0, 0},
  };
  for (const CubeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = CutMesh(cube, c.plane);
    EXPECT_EQ(r.Cuts(), c.cuts);
    EXPECT_EQ(r.capLoops, c.capLoops);
    EXPECT_EQ(r.openChains, 0);
    const bool zeroNormal = c.plane.normal == glm::vec3(0.0f);
    if (!zeroNormal) {
      EXPECT_NEAR(Volume(r.left) + Volume(r.right), 1.0, 1e-5);
    }
    if (c.cuts) {
      EXPECT_NEAR(Volume(r.left), c.leftVolume, 1e-5);
    }
    // Nothing is lost or doubled: the halves close, each side of the plane holds its own.
    EXPECT_EQ(OpenEdges(r.left), 0);
    EXPECT_EQ(OpenEdges(r.right), 0);
    const glm::vec3 n = zeroNormal ? glm::vec3(0) : glm::normalize(c.plane.normal);
    for (const auto& v : r.left.vertices) EXPECT_GE(glm::dot(v - c.plane.point, n), -1e-5f);
    for (const auto& v : r.right.vertices) EXPECT_LE(glm::dot(v - c.plane.point, n), 1e-5f);
    EXPECT_EQ(r.left.vertices.size(), r.left.normals.size());
  }
}

TEST(MeshCut, CapsFaceAwayFromTheirHalf) {
  const auto r = CutMesh(PrimitiveGeometry(PrimitiveType::Box), {{0, 0, 0}, {0, 1, 0}});
  ASSERT_TRUE(r.Cuts());
  // The unit box has two triangles per face; the horizontal cut splits the four sides.
  EXPECT_EQ(r.left.name, "leftMesh");
  EXPECT_EQ(r.right.name, "rightMesh");
  int leftCap = 0, rightCap = 0;
  for (std::size_t i = 0; i < r.left.vertices.size(); ++i)
    if (r.left.vertices[i].y == 0 && r.left.normals[i] == glm::vec3(0, -1, 0)) ++leftCap;
  for (std::size_t i = 0; i < r.right.vertices.size(); ++i)
    if (r.right.vertices[i].y == 0 && r.right.normals[i] == glm::vec3(0, 1, 0)) ++rightCap;
  EXPECT_GE(leftCap, 4);
  EXPECT_EQ(leftCap, rightCap);
}

TEST(MeshCut, SphereHalvesCloseWhetherOrNotThePlaneRunsThroughVertices) {
  const MeshGeometry sphere = PrimitiveGeometry(PrimitiveType::Sphere);
  const double whole = Volume(sphere);
  // The equator runs through a ring of vertices; the others cross edges only.
  for (float y : {0.0f, 0.13f, -0.31f}) {
    SCOPED_TRACE(y);
    const auto r = CutMesh(sphere, {{0, y, 0}, {0, 1, 0}});
    ASSERT_TRUE(r.Cuts());
    EXPECT_EQ(r.capLoops, 1);
    EXPECT_NEAR(Volume(r.left) + Volume(r.right), whole, 1e-4);
    EXPECT_EQ(OpenEdges(r.left), 0);
    EXPECT_EQ(OpenEdges(r.right), 0);
  }
}

// A U seen from the front: two prongs on a base. A cut across the prongs has two outlines, and a
// single fan from one centre would cover the gap between them.
MeshGeometry UShape() {
  MeshGeometry m;
  auto box = [&](glm::vec3 lo, glm::vec3 hi) {
    const MeshGeometry unit = PrimitiveGeometry(PrimitiveType::Box);
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (std::size_t i = 0; i < unit.vertices.size(); ++i) {
      m.vertices.push_back(lo + (unit.vertices[i] + 0.5f) * (hi - lo));
      m.normals.push_back(unit.normals[i]);
    }
    for (auto t : unit.triangles) m.triangles.push_back(base + t);
  };
  box({-1.5f, 0, 0}, {-0.5f, 3, 1});
  box({0.5f, 0, 0}, {1.5f, 3, 1});
  return m;
}

TEST(MeshCut, TwoProngsGetTwoCapsAndNothingBetween) {
  const auto r = CutMesh(UShape(), {{0, 1.5f, 0}, {0, 1, 0}});
  ASSERT_TRUE(r.Cuts());
  EXPECT_EQ(r.capLoops, 2);
  EXPECT_NEAR(Volume(r.left), 3.0, 1e-4);
  EXPECT_NEAR(Volume(r.right), 3.0, 1e-4);
  for (const auto& v : r.left.vertices) EXPECT_GE(std::abs(v.x), 0.5f - 1e-5f);
  EXPECT_EQ(OpenEdges(r.left), 0);
}

TEST(MeshCut, BrokenAndOpenMeshesDoNotCrash) {
  MeshGeometry broken = PrimitiveGeometry(PrimitiveType::Box);
  broken.triangles.push_back(999);  // a face pointing past the vertices
  broken.triangles.push_back(0);
  broken.triangles.push_back(1);
  broken.triangles.push_back(2);     // and a dangling index
  broken.normals.resize(3);          // normals missing for most vertices
  auto r = CutMesh(broken, {{0, 0, 0}, {0, 1, 0}});
  EXPECT_TRUE(r.Cuts());
  EXPECT_EQ(r.left.vertices.size(), r.left.normals.size());

  MeshGeometry degenerate;  // every corner in one spot
  degenerate.vertices.assign(3, glm::vec3(0.0f));
  degenerate.triangles = {0, 1, 2};
  EXPECT_FALSE(CutMesh(degenerate, {{0, 0, 0}, {0, 1, 0}}).Cuts());
  EXPECT_FALSE(CutMesh(MeshGeometry{}, {{0, 0, 0}, {0, 1, 0}}).Cuts());

  // The ground plane has no inside: its cut outline cannot close, so neither half gets a cap.
  r = CutMesh(PrimitiveGeometry(PrimitiveType::Plane), {{0, 0, 0}, {1, 0, 0}});
  EXPECT_TRUE(r.Cuts());
  EXPECT_EQ(r.capLoops, 0);
  EXPECT_EQ(r.openChains, 1);
}

}  // namespace
