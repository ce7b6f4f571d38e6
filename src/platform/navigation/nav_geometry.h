#pragma once
// The scene's colliders as the navigation builder sees them: boxes that are floor or obstacle.
#include <glm/glm.hpp>
#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class Scene;

struct NavBox {
  std::array<glm::vec3, 8> corners;  // bit 0: +x, bit 1: +y, bit 2: +z of the box's own axes
  glm::vec3 min{0.0f}, max{0.0f};    // world bounds
  bool walkable = false;
  std::uint64_t fingerprint = 0;  // changes whenever anything the builder reads changes
};

std::vector<NavBox> CollectNavBoxes(const Scene& scene);

}  // namespace engine
