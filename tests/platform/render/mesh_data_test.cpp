// The primitive meshes at every level of detail: closed convex shapes facing outwards, bounds that
// hold them, coarser levels that really are cheaper, and a level pick that keeps outlines round.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/MeshData.h"

namespace {

using engine::PrimitiveType;
using engine::render::BuildPrimitive;
using engine::render::DetailForSize;
using engine::render::kDetailLevels;

constexpr PrimitiveType kRound[] = {PrimitiveType::Cylinder, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                    PrimitiveType::Cone};

TEST(MeshData, EveryLevelFacesOutwardInsideItsBounds) {
  for (int t = 0; t <= static_cast<int>(PrimitiveType::Plane); ++t) {
    const auto type = static_cast<PrimitiveType>(t);
    for (int level = 0; level < kDetailLevels; ++level) {
      SCOPED_TRACE(std::string(engine::EnumName(type)) + " level " + std::to_string(level));
      const auto m = BuildPrimitive(type, level);
      ASSERT_FALSE(m.indices.empty());
      ASSERT_EQ(m.indices.size() % 3, 0u);
      float farthest = 0;
      for (const auto& v : m.vertices) farthest = std::max(farthest, glm::length(v.position));
      // The culling sphere must hold every vertex, or shapes at the screen's edge vanish early.
      EXPECT_NEAR(m.radius, farthest, 1e-5f);
      // Every shape is convex around its centre, so a front face (clockwise from outside in this
      // left-handed frame) has cross(b - a, c - a) pointing away from the centre.
      int inward = 0;
      for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const glm::vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                        c = m.vertices[m.indices[i + 2]].position;
        const glm::vec3 centroid = (a + b + c) / 3.0f;
        const glm::vec3 n = glm::cross(b - a, c - a);
        // The plane passes through the centre: its normal is its outside.
        const glm::vec3 out = type == PrimitiveType::Plane ? glm::vec3(0, 1, 0) : centroid;
        if (glm::dot(n, out) <= 0) ++inward;
      }
      EXPECT_EQ(inward, 0);
    }
  }
  // The cylinder's rim lies past the unit sphere that every other shape fits in.
  EXPECT_NEAR(BuildPrimitive(PrimitiveType::Cylinder).radius, std::sqrt(1.25f), 1e-4f);
}

TEST(MeshData, CoarserLevelsHaveFewerTrianglesAndTheSameSize) {
  for (const auto type : kRound) {
    SCOPED_TRACE(engine::EnumName(type));
    const auto fine = BuildPrimitive(type, 0);
    for (int level = 1; level < kDetailLevels; ++level) {
      const auto coarse = BuildPrimitive(type, level);
      EXPECT_LT(coarse.indices.size(), BuildPrimitive(type, level - 1).indices.size());
      EXPECT_LT(coarse.segments, BuildPrimitive(type, level - 1).segments);
      // Same height and width: switching levels must not make a shape jump.
      EXPECT_NEAR(coarse.boundsMax.y, fine.boundsMax.y, 1e-5f);
      EXPECT_NEAR(coarse.boundsMin.y, fine.boundsMin.y, 1e-5f);
      EXPECT_NEAR(coarse.boundsMax.x, fine.boundsMax.x, 1e-5f);
    }
  }
  // Flat-sided shapes have one level only.
  EXPECT_EQ(BuildPrimitive(PrimitiveType::Box, 2).indices.size(), BuildPrimitive(PrimitiveType::Box, 0).indices.size());
  EXPECT_EQ(BuildPrimitive(PrimitiveType::Box).segments, 0);
  // Out-of-range levels clamp rather than fail.
  EXPECT_EQ(BuildPrimitive(PrimitiveType::Sphere, 99).indices.size(),
            BuildPrimitive(PrimitiveType::Sphere, kDetailLevels - 1).indices.size());
}

TEST(MeshData, DetailPickKeepsOutlinesWithinTheError) {
  struct Case {
    float radiusPixels;
    int level;
  };
  // Segments 24, 12, 8: the chord error r * (1 - cos(pi / n)) stays under 0.6 pixels.
  const Case cases[] = {{0.0f, 2}, {5.0f, 2}, {7.8f, 2}, {8.2f, 1}, {17.0f, 1}, {18.0f, 0}, {400.0f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radiusPixels);
    EXPECT_EQ(DetailForSize(PrimitiveType::Sphere, c.radiusPixels), c.level);
    EXPECT_EQ(DetailForSize(PrimitiveType::Box, c.radiusPixels), 0);
  }
  // Whatever the size, the chosen level's outline error is within the bound.
  for (float r = 0.5f; r < 300.0f; r *= 1.3f) {
    const int level = DetailForSize(PrimitiveType::Capsule, r);
    const float error = r * (1.0f - std::cos(3.14159265f / BuildPrimitive(PrimitiveType::Capsule, level).segments));
    if (level > 0) {
      EXPECT_LE(error, 0.6f) << r;
    }
  }
}

}  // namespace
