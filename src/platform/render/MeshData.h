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
};

MeshData BuildPrimitive(PrimitiveType type);

}  // namespace engine::render
