#pragma once
// Triangle meshes of the primitive shapes, built on the CPU once (no GL here, so tests can check them).
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render.h"

namespace engine::render {

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles, clockwise seen from outside (left-handed front faces)
  glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
  float radius = 0.0f;    // of the sphere around the origin that holds every vertex
  int segments = 0;       // around the round shapes' axis; 0 for the flat-sided ones
};

// Levels of detail of the round shapes, finest first. A small shape on screen costs a software
// rasteriser as much per triangle as a large one, so far and small objects take a coarser ring.
inline constexpr int kDetailLevels = 3;

// The shape at a level (0 = finest). Box and Plane look the same at every level.
MeshData BuildPrimitive(PrimitiveType type, int detail = 0);

// The coarsest level whose outline strays at most `maxErrorPixels` from the true curve, for a
// round shape whose radius covers `radiusPixels` on screen.
int DetailForSize(PrimitiveType type, float radiusPixels, float maxErrorPixels = 0.6f);

}  // namespace engine::render
