#pragma once
// Camera-facing geometry gathered on the CPU and drawn in one call: line ribbons and particle quads.
#include <glm/glm.hpp>
#include <vector>

namespace engine::render {

struct SpriteVertex {
  glm::vec3 position;
  glm::vec4 color;
  glm::vec2 uv;  // uv.x < 0: solid (lines); otherwise a soft round sprite
};

class SpriteBatch {
 public:
  void Begin(const glm::vec3& eye) { eye_ = eye, vertices_.clear(); }
  // A ribbon along the points facing the eye; widths and colours are per point (the last is
  // repeated if a list is short).
  void AddLine(const std::vector<glm::vec3>& points, float startWidth, float endWidth, const glm::vec4& startColor,
               const glm::vec4& endColor);
  // A round soft sprite of this diameter facing the eye.
  void AddParticle(const glm::vec3& centre, float size, const glm::vec4& color, const glm::vec3& cameraRight,
                   const glm::vec3& cameraUp);
  const std::vector<SpriteVertex>& vertices() const { return vertices_; }
  bool empty() const { return vertices_.empty(); }

 private:
  glm::vec3 eye_{0.0f};
  std::vector<SpriteVertex> vertices_;
};

}  // namespace engine::render
